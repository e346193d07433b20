#pragma once

#include <QString>

namespace orv {
class SoundPlayer;
}

// The one entry point of the sound module (orvalle_sound): a new real player for the clips of
// the directory, owned by the caller. Shared by the module and the loader that resolves it.
#define ORV_SOUND_MODULE_ENTRY orvalle_create_sound_player
using OrvCreateSoundPlayer = orv::SoundPlayer *(*)(const QString &clipDirectory);
