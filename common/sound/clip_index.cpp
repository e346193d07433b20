#include "clip_index.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

QHash<QString, QString> clipIndex(const QString &directory)
{
    QHash<QString, QString> paths;
    const QDir dir(directory);
    const QStringList files =
        dir.entryList({QStringLiteral("*.wav"), QStringLiteral("*.WAV")}, QDir::Files);
    for (const QString &file : files) {
        paths.insert(QFileInfo(file).completeBaseName().toUpper(), dir.filePath(file));
    }
    return paths;
}

QString findClip(const QString &directory, const QString &clipName)
{
    return clipIndex(directory).value(clipName.toUpper());
}

} // namespace orv
