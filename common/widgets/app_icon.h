#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace orv {

// The program's icon in the sizes built in under :/icons/<size>x<size>/apps/<id>.png, 16 to 64.
QIcon iconFromResources(const QString &id);

// Gives the application its icon (iconFromResources(id)) once the window's first frame is up:
// the icon is for the task bar and the window list, and decoding it need not hold that frame up.
void setAppIconAfterFirstPaint(QWidget *window, const QString &id);

} // namespace orv
