/*
 * Finds characters that a widget's font cannot draw itself. glyphCoverage takes each widget's text
 * from shownText and hands it with the widget's font to missingGlyphs; tool tips go through
 * missingTipGlyphs, which splits rich text into runs of one format and checks each run the same
 * way. The findings are readable strings, gathered in the order of the widgets.
 */
#include "common/testing/glyph_coverage.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

namespace orv {

QString shownText(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        return button->text();
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(&widget)) {
        return box->title();
    }
    return {};
}

QStringList missingGlyphs(const QFont &font, const QString &text, const QString &where)
{
    const QString family = QFontInfo(font).family();
    if (family != font.families().value(0)) {
        return {QStringLiteral("%1 is drawn in %2").arg(where, family)};
    }
    const QFontMetrics metrics(font);
    QStringList missing;
    // Whole code points, so a character stored as two surrogates is looked up once, as itself.
    // Spaces, tabs and line feeds, at or below 0x20, are passed over.
    for (const char32_t c : text.toUcs4()) {
        if (c > 0x20 && !metrics.inFontUcs4(c)) {
            missing.append(
                QStringLiteral("U+%1 in %2").arg(uint(c), 4, 16, QLatin1Char('0')).arg(where));
        }
    }
    return missing;
}

QStringList missingTipGlyphs(const QString &tip, const QString &where)
{
    if (!Qt::mightBeRichText(tip)) {
        return missingGlyphs(QToolTip::font(), tip, where);
    }
    QTextDocument document;
    document.setDefaultFont(QToolTip::font());
    document.setHtml(tip);
    QStringList missing;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            QFont font = part.fragment().charFormat().font();
            // As the faces are set up: no other font makes up for a glyph the face lacks.
            font.setStyleStrategy(QFont::NoFontMerging);
            // A line break is laid out, not drawn.
            missing +=
                missingGlyphs(font, part.fragment().text().remove(QChar::LineSeparator), where);
        }
    }
    return missing;
}

GlyphCoverage glyphCoverage(const QList<QWidget *> &widgets,
                            const std::function<QString(const QWidget &)> &where, ToolTips toolTips)
{
    GlyphCoverage coverage;
    for (const QWidget *w : widgets) {
        const QString text = shownText(*w);
        coverage.texts += !text.isEmpty();
        coverage.missing += missingGlyphs(w->font(), text, where(*w));
        if (toolTips == ToolTips::Check) {
            // The question mark tells a tip's finding from one in the widget's own text, as in
            // "U+017f in name?".
            coverage.missing += missingTipGlyphs(w->toolTip(), where(*w) + u'?');
        }
    }
    return coverage;
}

} // namespace orv
