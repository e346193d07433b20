/*
 * Turns a name into 16-bit samples through a loader function and passes them to the audio output.
 * The two factories differ in their loader: one consults an index built once and a cache, the
 * other takes the name as a path. A loader signals failure with a null clip, which play() never
 * forwards.
 */
#include "common/sound/clip_player.h"

#include "common/sound/clip_index.h"

#include <QFile>

namespace orv {

ClipPlayer::ClipPlayer(std::unique_ptr<AudioOutput> output, Loader loader)
    : output_(std::move(output)), loader_(std::move(loader))
{}

ClipPlayer::~ClipPlayer() = default;

std::unique_ptr<ClipPlayer> ClipPlayer::forClips(const QStringList &directories,
                                                 std::unique_ptr<AudioOutput> output)
{
    struct Clips {
        QHash<QString, QString> paths; // upper-case name -> file
        QHash<QString, SharedClip> decoded;
    };
    // Shared, because the loader outlives this call and copies of the std::function must use one
    // cache.
    auto clips = std::make_shared<Clips>();
    clips->paths = clipIndex(directories);
    return std::make_unique<ClipPlayer>(std::move(output), [clips](const QString &name) {
        const QString key = name.toUpper();
        if (const auto found = clips->decoded.constFind(key); found != clips->decoded.cend()) {
            return *found;
        }
        const QString path = clips->paths.value(key);
        if (path.isEmpty()) {
            return SharedClip();
        }
        std::optional<PcmClip> clip = readWaveFile(path);
        // Failures are not cached, so an unreadable clip is tried again, and warned about, at each
        // play.
        if (!clip) {
            qWarning("sound: %s is not a clip that can be played", qPrintable(path));
            return SharedClip();
        }
        auto shared = std::make_shared<const PcmClip>(toSigned16(*clip));
        // Keyed in upper case: after "ka", playing "KA" finds these samples.
        clips->decoded.insert(key, shared);
        return SharedClip(shared);
    });
}

std::unique_ptr<ClipPlayer> ClipPlayer::forFiles(std::unique_ptr<AudioOutput> output)
{
    // The path keeps its case, which may matter to the file system.
    return std::make_unique<ClipPlayer>(std::move(output), [](const QString &path) {
        std::optional<PcmClip> clip = readWaveFile(path);
        if (!clip) {
            qWarning("sound: %s is not a sound file that can be played", qPrintable(path));
            return SharedClip();
        }
        return SharedClip(std::make_shared<const PcmClip>(toSigned16(*clip)));
    });
}

void ClipPlayer::play(const QString &clipName)
{
    // A name without a clip leaves a playing clip alone.
    if (const SharedClip clip = loader_(clipName)) {
        output_->play(clip);
    }
}

bool ClipPlayer::hasAudioOutput() { return output_->reachable(); }

} // namespace orv
