#pragma once

#include <QStringList>

namespace orv {
class SoundPlayer;
}

// The one entry point of the sound module (orvalle_sound): a new real player for the clips of
// the directories, owned by the caller. Shared by the module and the loader that resolves it.
#define ORV_SOUND_MODULE_ENTRY orvalle_create_sound_player
using OrvCreateSoundPlayer = orv::SoundPlayer *(*)(const QStringList &clipDirectories);
