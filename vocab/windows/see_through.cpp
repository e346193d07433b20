#include "vocab/windows/see_through.h"

#include <QBitmap>
#include <QGuiApplication>

#include <QScreen>

#include <algorithm>

namespace tangora {

namespace {

// Whether the application's X server is Xwayland, which names its screens' outputs XWAYLAND0,
// XWAYLAND1 and so on (Qt's name of a screen on X11 is its RandR output's).
bool xServerOnWayland()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](const QScreen *screen) {
        return screen->name().startsWith(QLatin1String("XWAYLAND"));
    });
}

} // namespace

SeeThrough seeThroughOf(const QString &platformName, bool xServerOnWayland)
{
    if (platformName == QLatin1String("wayland")) {
        return SeeThrough::Alpha;
    }
    if (platformName == QLatin1String("xcb") && xServerOnWayland) {
        return SeeThrough::Alpha;
    }
    return SeeThrough::ColourKey;
}

SeeThrough seeThroughOfPlatform()
{
    const QString platform = QGuiApplication::platformName();
    return seeThroughOf(platform, platform == QLatin1String("xcb") && xServerOnWayland());
}

QRegion paintedRegion(const QImage &image)
{
    // Premultiplied, every fully transparent pixel is 0 and every other one is not: the mask
    // is made as the colour key's is, with "transparent" as the key.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QRegion(QBitmap::fromImage(premultiplied.createMaskFromColor(0, Qt::MaskInColor)));
}

} // namespace tangora
