#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QGroupBox;
class QPushButton;
class QWidget;

// Controls placed by hand at fixed positions, named as the design names them, and their colours.
namespace orv {

// A raised panel filled with its background colour, which everything on it inherits.
QFrame *makePanel(QWidget *parent, const QString &name, const QRect &geometry,
                  const QColor &background);
QGroupBox *makeGroupBox(QWidget *parent, const QString &name, const QString &title,
                        const QRect &geometry);
// A push button that never acts as a dialog's default, clicked by Space, Return and Enter while
// it has the focus; the tooltip is left out when empty.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QString &toolTip = {});

// Paints the widget's background in the colour (windows, panels, opaque labels).
void fillBackground(QWidget *widget, const QColor &colour);

// The font colour of a label (its window-text colour, and its text colour).
QColor fontColour(const QWidget *label);
void setFontColour(QWidget *label, const QColor &colour);

} // namespace orv
