#include "common/widgets/see_through.h"

#include <QBitmap>
#include <QGuiApplication>

namespace orv {

SeeThrough seeThroughOfPlatform(const QString &platformName)
{
    return platformName == QLatin1String("wayland") ? SeeThrough::Alpha : SeeThrough::ColourKey;
}

SeeThrough seeThroughOfPlatform() { return seeThroughOfPlatform(QGuiApplication::platformName()); }

QRegion paintedRegion(const QImage &image)
{
    // Premultiplied, every fully transparent pixel is 0 and every other one is not: the mask
    // is made as the colour key's is, with "transparent" as the key.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QRegion(QBitmap::fromImage(premultiplied.createMaskFromColor(0, Qt::MaskInColor)));
}

} // namespace orv
