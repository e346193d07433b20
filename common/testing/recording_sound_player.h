#pragma once

#include "common/sound/sound_player.h"

#include <QStringList>

namespace orv {

// Remembers what would have played, for tests and benchmarks.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void play(const QString &clipName) override { played_.append(clipName); }
    bool hasAudioOutput() override { return hasAudioOutput_; }
    void setAudioOutput(bool present) { hasAudioOutput_ = present; }
    const QStringList &played() const { return played_; }
    void clear() { played_.clear(); }

private:
    QStringList played_;
    bool hasAudioOutput_ = true;
};

} // namespace orv
