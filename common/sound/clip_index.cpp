#include "common/sound/clip_index.h"

#include <QDir>
#include <QFileInfo>
#include <QResource>

namespace orv {

namespace {

// The names in a resource directory, which QResource lists to its subclasses only.
class ResourceDirectory : public QResource {
public:
    explicit ResourceDirectory(const QString &path) : QResource(path) {}
    using QResource::children;
};

} // namespace

QHash<QString, QString> clipIndex(const QStringList &directories)
{
    QHash<QString, QString> paths;
    for (const QString &directory : directories) {
        const QDir dir(directory);
        // A resource directory is listed by its names alone: asking a built-in file anything
        // (whether it is a file, its size) reads the start of its data, which would bring every
        // clip into memory.
        const QStringList files =
            directory.startsWith(QLatin1Char(':'))
                ? ResourceDirectory(directory).children().filter(QStringLiteral(".wav"),
                                                                 Qt::CaseInsensitive)
                : dir.entryList({QStringLiteral("*.wav"), QStringLiteral("*.WAV")}, QDir::Files);
        for (const QString &file : files) {
            if (!file.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)) {
                continue;
            }
            const QString name = QFileInfo(file).completeBaseName().toUpper();
            if (!paths.contains(name)) {
                paths.insert(name, dir.filePath(file));
            }
        }
    }
    return paths;
}

QString findClip(const QStringList &directories, const QString &clipName)
{
    return clipIndex(directories).value(clipName.toUpper());
}

} // namespace orv
