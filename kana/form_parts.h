#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QGroupBox;
class QPushButton;
class QWidget;

namespace pelomi {

// The face of panels, group boxes and buttons: the desktop's button face.
inline const QColor buttonFace{240, 240, 240};

// Controls placed by hand at fixed positions, named as the window's code refers to them.
QFrame *makePanel(QWidget *parent, const char *name, const QRect &geometry);
QGroupBox *makeGroupBox(QWidget *parent, const char *name, const QString &title,
                        const QRect &geometry);
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text,
                        const QRect &geometry);

// The caption of every overlay panel's back button.
QString backButtonText();

} // namespace pelomi
