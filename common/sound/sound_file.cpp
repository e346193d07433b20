/*
 * Judges a line first by its text and then by what the file system resolves it to, so that ".."
 * and links count by where they lead.
 */
#include "sound_file.h"

#include <QDir>
#include <QFileInfo>

namespace orv {
namespace {

constexpr qint64 maxFileBytes = 8 * 1024 * 1024;

} // namespace

QString soundFileIn(const QString &line, const QString &folder)
{
    if (!QDir::isAbsolutePath(line) || !line.endsWith(QLatin1String(".wav"))) {
        return {};
    }
    const QFileInfo file(line);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = file.canonicalFilePath();
    // A path that does not exist has an empty canonical path. path() drops only the last name, so
    // a file in a subfolder fails.
    if (canonicalFolder.isEmpty() || canonicalFile.isEmpty() || !file.isFile() ||
        file.size() > maxFileBytes || QFileInfo(canonicalFile).path() != canonicalFolder ||
        !canonicalFile.endsWith(QLatin1String(".wav"))) {
        return {};
    }
    return canonicalFile;
}

} // namespace orv
