/*
 * Builds a clip table over several directories and looks names up in it; findClip() rebuilds the
 * whole table at each call.
 */
#include "clip_index.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

QHash<QString, QString> clipIndex(const QStringList &directories)
{
    QHash<QString, QString> paths;
    for (const QString &directory : directories) {
        const QDir dir(directory);
        const QStringList files =
            dir.entryList({QStringLiteral("*.wav"), QStringLiteral("*.WAV")}, QDir::Files);
        for (const QString &file : files) {
            const QString name = QFileInfo(file).completeBaseName().toUpper();
            // insert() would overwrite: the check lets KA.wav in the first directory win over
            // ka.wav in the second.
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
