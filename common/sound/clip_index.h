#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace orv {

// The clips of some directories: upper-case name -> path of "<directory>/<name>.wav", the file
// name matched ignoring case; where two directories hold a name, the first one's clip. The
// directories are usually resource directories (":/...").
QHash<QString, QString> clipIndex(const QStringList &directories);

// The path of the named clip ("ka" finds KA.wav); empty when there is none.
QString findClip(const QStringList &directories, const QString &clipName);

} // namespace orv
