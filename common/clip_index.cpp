/*
 * Maps the upper-case base name of each WAV file in one directory to its path.
 */
#include "sound_player.h"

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
        // Of ka.wav and KA.wav, the one listed later wins.
        paths.insert(QFileInfo(file).completeBaseName().toUpper(), dir.filePath(file));
    }
    return paths;
}

} // namespace orv
