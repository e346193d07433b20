#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>

class QWidget;

namespace orv {

// Places a top-level window at the centre of the screen it is on.
void centreOnScreen(QWidget *window);

// Keeps a top-level window above all windows that are not topmost, keeping its geometry.
void makeTopmost(QWidget *window);

// The region of every pixel of the image that is not exactly the key colour: used as the
// window's mask, so key-coloured pixels are neither painted nor receive clicks.
QRegion colourKeyRegion(const QImage &image, QColor key);

} // namespace orv
