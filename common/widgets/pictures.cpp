/*
 * Decodes a picture file as PNG, whatever its name ends in.
 */
#include "common/widgets/pictures.h"

#include <QImageReader>

namespace orv {

QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    // Otherwise Qt takes "png" as a first guess and goes on to other formats.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace orv
