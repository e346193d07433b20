#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QFont;
class QWidget;

namespace orv {

// The text a control shows: a label's, a button's, a group box's title; empty for others.
QString shownText(const QWidget &widget);

// What of text the font does not draw itself, each character named with where; or, when the
// font resolves to another family than the one it names first (an installed font standing in
// for the face the program carries), that alone.
QStringList missingGlyphs(const QFont &font, const QString &text, const QString &where);

// The same for a tool tip: in the tool tips' font, or for rich text in the font each part of it
// names.
QStringList missingTipGlyphs(const QString &tip, const QString &where);

struct GlyphCoverage {
    QStringList missing; // as missingGlyphs names them
    int texts = 0;       // the widgets that show a text
};

enum class ToolTips { Skip, Check };

// What each of widgets shows (shownText) checked in its own font, and with ToolTips::Check its
// tool tip in the tool tips' font; where names a widget in the findings.
GlyphCoverage glyphCoverage(const QList<QWidget *> &widgets,
                            const std::function<QString(const QWidget &)> &where,
                            ToolTips toolTips = ToolTips::Skip);

} // namespace orv
