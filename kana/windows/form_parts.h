#pragma once

#include <QString>

class QColor;
class QFont;
class QRect;
class QWidget;

namespace pelomi {

class EmLineLabel;

// The caption of every overlay panel's back button.
inline QString backButtonText() { return QStringLiteral("返 回"); }

// A paragraph or caption of the window, in its font and colour.
EmLineLabel *makeTextLabel(QWidget *parent, const char *name, const QString &text,
                           const QFont &font, const QColor &colour, const QRect &geometry);

} // namespace pelomi
