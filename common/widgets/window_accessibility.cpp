#include "common/widgets/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace orv {

namespace {

// Asked for each class of an object from the most derived up to QObject, before Qt's own
// factories; answers only for the most derived class of a window of ours (or a bare QWidget
// window), so the classes Qt has interfaces for (message boxes, menus, the colour dialog) keep
// theirs.
QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    auto *widget = static_cast<QWidget *>(object);
    const Qt::WindowType type = widget->windowType();
    if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)) {
        return nullptr;
    }
    if (className.startsWith(QLatin1Char('Q')) && className != QLatin1String("QWidget")) {
        return nullptr;
    }
    // The name is the window's title, as QAccessibleWidget gives any window.
    const bool isDialog = qobject_cast<QDialog *>(widget) != nullptr;
    return new QAccessibleWidget(widget, isDialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void exposeWindowRoles()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(windowInterface);
        installed = true;
    }
}

} // namespace orv
