#include "vocab/windows/colour_key.h"

#include <QBitmap>

namespace tangora {

QRegion colourKeyRegion(const QImage &image, const QColor &key)
{
    // Compared as opaque pixels: the key colour has no transparency, and neither has a window.
    // In the bitmap made from this mask exactly the pixels of other colours are set, and the
    // region holds the set pixels.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    return QRegion(QBitmap::fromImage(opaque.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
}

} // namespace tangora
