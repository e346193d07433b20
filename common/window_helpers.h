#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRegion>

#include <functional>

class QWidget;

namespace orv {

// The program's icon in every size built in under :/icons/<size>x<size>/apps/<id>.png.
QIcon iconFromResources(const QString &id);

// Runs the work once, when the widget is first shown, before it is painted. Panels hidden at
// start measure their text only then, so a window opens without laying out what it hides.
void onFirstShow(QWidget *widget, std::function<void()> work);

// Runs the work once, as soon as the window has been painted for the first time (after its
// first frame is on the screen, not during it). For what the first frame need not wait for.
void afterFirstPaint(QWidget *window, std::function<void()> work);

// Gives the application its icon (iconFromResources(id)) once the window's first frame is up:
// the icon is for the task bar and the window list, and decoding it need not hold that frame up.
void setAppIconAfterFirstPaint(QWidget *window, const QString &id);

// Places a top-level window at the centre of the screen it is on.
void centreOnScreen(QWidget *window);

// Paints the widget's background in the colour (windows, panels, opaque labels).
void fillBackground(QWidget *widget, const QColor &colour);

// Keeps a top-level window above all windows that are not topmost, keeping its geometry.
void makeTopmost(QWidget *window);

// The region of every pixel of the image that is not exactly the key colour: used as the
// window's mask, so key-coloured pixels are neither painted nor receive clicks.
QRegion colourKeyRegion(const QImage &image, QColor key);

} // namespace orv
