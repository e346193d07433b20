#include "effect_sound_player.h"

#include "clip_index.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace orv {

namespace {

// A clip that stops sooner than this after it could start was refused, not played: the
// shortest clip lasts 180 ms, and a refused one stops at once.
constexpr qint64 refusedWithinMs = 40;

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
    if (path.isEmpty() || !cutAndCheckOutput()) {
        return;
    }
    startCurrent(effectFor(key, path));
}

void EffectSoundPlayer::playFile(const QString &path)
{
    if (!cutAndCheckOutput()) {
        return;
    }
    // Each file is played once: it is not kept.
    if (fileEffect_) {
        fileEffect_->deleteLater();
    }
    fileEffect_ = makeEffect(path);
    startCurrent(fileEffect_);
}

bool EffectSoundPlayer::cutAndCheckOutput()
{
    if (QSoundEffect *cut = current_) {
        current_ = nullptr; // its stop is ours, not the output's
        cut->stop();
    }
    // Without an output device there is nothing to play to; QSoundEffect would only
    // complain. Asked at every play, so a device plugged in later is used.
    if (!hasAudioOutput()) {
        emit outputLost();
        return false;
    }
    return true;
}

void EffectSoundPlayer::startCurrent(QSoundEffect *effect)
{
    current_ = effect;
    sounding_.invalidate();
    if (current_->status() == QSoundEffect::Ready) {
        sounding_.start();
    }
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
        effect = makeEffect(path);
        effects_.insert(key, effect);
    }
    return effect;
}

QSoundEffect *EffectSoundPlayer::makeEffect(const QString &path)
{
    auto *effect = new QSoundEffect(this);
    effect->setSource(urlOf(path));
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
        if (effect == current_ && effect->status() == QSoundEffect::Ready) {
            sounding_.start();
        }
    });
    connect(effect, &QSoundEffect::playingChanged, this, [this, effect] { checkEnd(effect); });
    return effect;
}

void EffectSoundPlayer::checkEnd(QSoundEffect *effect)
{
    // QSoundEffect does not tell why a clip stopped. One that stops the moment it could start
    // may have been refused by the output; whether the output still takes a stream says.
    if (effect != current_ || effect->isPlaying() || effect->status() != QSoundEffect::Ready ||
        !sounding_.isValid() || sounding_.elapsed() >= refusedWithinMs) {
        return;
    }
    sounding_.invalidate();
    if (!outputTakesStreams()) {
        emit outputLost();
    }
}

bool EffectSoundPlayer::outputTakesStreams()
{
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QAudioSink sink(QMediaDevices::defaultAudioOutput(), format);
    sink.start(&nothing);
    const bool takes = sink.error() == QAudio::NoError;
    sink.stop();
    return takes;
}

} // namespace orv
