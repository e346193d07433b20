#pragma once

#include <QHash>
#include <QString>

namespace orv {

// The clips of a directory: upper-case name -> path of "<directory>/<name>.wav", the file name
// matched ignoring case. The directory is usually a resource directory (":/...").
QHash<QString, QString> clipIndex(const QString &directory);

// The path of the named clip ("ka" finds KA.wav); empty when there is none.
QString findClip(const QString &directory, const QString &clipName);

} // namespace orv
