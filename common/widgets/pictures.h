#pragma once

#include <QImage>
#include <QString>

namespace orv {

// Reads a PNG picture of the program's own with Qt's PNG reader alone. Asked to find a reader
// itself, Qt loads every image plugin installed to ask each whether it reads the file: some
// milliseconds of loading, for pictures that are all PNG. Null if the file is no PNG.
QImage readPng(const QString &path);

} // namespace orv
