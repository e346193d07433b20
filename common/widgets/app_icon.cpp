#include "app_icon.h"

#include "first_event.h"

#include <QGuiApplication>

namespace orv {

QIcon iconFromResources(const QString &id)
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(id));
    }
    return icon;
}

void setAppIconAfterFirstPaint(QWidget *window, const QString &id)
{
    afterFirstPaint(window, [id] { QGuiApplication::setWindowIcon(iconFromResources(id)); });
}

} // namespace orv
