// The entry point of the sound module, loaded by LazySoundPlayer.
#include "sound_module.h"
#include "effect_sound_player.h"

extern "C" Q_DECL_EXPORT orv::SoundPlayer *
ORV_SOUND_MODULE_ENTRY(const QStringList &clipDirectories)
{
    return new orv::EffectSoundPlayer(clipDirectories);
}
