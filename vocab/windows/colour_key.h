#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>

namespace tangora {

// The region of every pixel of the image that is not exactly the key colour: used as the
// window's mask, so key-coloured pixels are neither painted nor receive clicks.
QRegion colourKeyRegion(const QImage &image, const QColor &key);

} // namespace tangora
