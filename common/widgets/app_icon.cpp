#include "common/widgets/app_icon.h"

#include "common/widgets/first_event.h"
#include "common/widgets/pictures.h"

#include <QGuiApplication>
#include <QPixmap>

namespace orv {

QIcon iconFromResources(const QString &id)
{
    QIcon icon;
    // Up to 64 pixels: the task bar and the window list draw no larger, and each size is
    // converted and handed to the window system, the 256-pixel one alone a quarter megabyte.
    for (int size : {16, 32, 48, 64}) {
        const QImage image = readPng(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(id));
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

void setAppIconAfterFirstPaint(QWidget *window, const QString &id)
{
    afterFirstPaint(window, [id] { QGuiApplication::setWindowIcon(iconFromResources(id)); });
}

} // namespace orv
