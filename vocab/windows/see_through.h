#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

namespace tangora {

// How a window shows the desktop through parts of itself.
enum class SeeThrough {
    // The window is painted with alpha and the compositor blends it: parts painted fully
    // transparent show what lies below.
    Alpha,
    // Without a compositor nothing blends: pixels of a key colour are cut out of the window's
    // shape instead.
    ColourKey,
};

// Wayland always composes windows, and so does an X server that runs on it (Xwayland); on
// another X server a compositor is not to be counted on, so there the colour key is what works
// on every desktop.
SeeThrough seeThroughOf(const QString &platformName, bool xServerOnWayland);
// The running application's display.
SeeThrough seeThroughOfPlatform();

// The region of every pixel of the image that is not fully transparent: a translucent window's
// input shape, so clicks on its transparent parts go to the window below.
QRegion paintedRegion(const QImage &image);

} // namespace tangora
