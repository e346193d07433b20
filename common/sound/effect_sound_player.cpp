#include "effect_sound_player.h"

#include "clip_index.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace orv {

namespace {

QUrl urlOf(const QString &path)
{
    // Resource paths (":/x") become qrc:/x; anything else is a local file.
    if (path.startsWith(QLatin1Char(':'))) {
        return QUrl(QStringLiteral("qrc") + path);
    }
    return QUrl::fromLocalFile(path);
}

} // namespace

EffectSoundPlayer::EffectSoundPlayer(const QStringList &clipDirectories, QObject *parent)
    : QObject(parent), paths_(clipIndex(clipDirectories))
{}

EffectSoundPlayer::~EffectSoundPlayer() = default;

QString EffectSoundPlayer::clipPath(const QString &clipName) const
{
    return paths_.value(clipName.toUpper());
}

void EffectSoundPlayer::play(const QString &clipName)
{
    const QString key = clipName.toUpper();
    const QString path = paths_.value(key);
    if (path.isEmpty()) {
        return;
    }
    if (current_) {
        current_->stop();
    }
    // Without an output device there is nothing to play to; QSoundEffect would only
    // complain. Asked at every play, so a device plugged in later is used.
    if (!hasAudioOutput()) {
        return;
    }
    current_ = effectFor(key, path);
    current_->play(); // plays once loaded, unless stopped before
}

bool EffectSoundPlayer::hasAudioOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }

QSoundEffect *EffectSoundPlayer::effectFor(const QString &key, const QString &path)
{
    QSoundEffect *effect = effects_.value(key);
    // An effect that failed (no device at the time, say) never plays again: start afresh.
    if (effect &&
        (effect->status() == QSoundEffect::Error || effect->status() == QSoundEffect::Null)) {
        effects_.remove(key);
        effect->deleteLater();
        effect = nullptr;
    }
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(urlOf(path));
        effects_.insert(key, effect);
    }
    return effect;
}

} // namespace orv
