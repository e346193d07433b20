#include "common/widgets/em_line_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace orv {

int emHeight(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
}

qreal emBaseline(const QFont &font)
{
    // Centre the ink of an ideograph in the em: where each face puts its ideographs relative
    // to the baseline differs, and a fixed fraction would clip some of them.
    static QHash<QString, qreal> cache;
    const QString key = font.key();
    if (const auto found = cache.constFind(key); found != cache.constEnd()) {
        return *found;
    }
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("国"));
    const qreal em = emHeight(font);
    const qreal baseline = ink.isEmpty() ? em * 0.88 : em / 2 - ink.center().y();
    cache.insert(key, baseline);
    return baseline;
}

void layOutEmLines(QTextLayout &layout, qreal lineWidth, qreal firstBaseline)
{
    const int em = emHeight(layout.font());
    layout.beginLayout();
    for (int top = 0;; top += em) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, top + firstBaseline - line.ascent()));
    }
    layout.endLayout();
}

void EmLineText::layOut(const QString &text, const QFont &font, const QTextOption &option,
                        int width, const QList<QTextLayout::FormatRange> &formats)
{
    layout_.setText(text);
    layout_.setFont(font);
    layout_.setTextOption(option);
    layout_.setFormats(formats);
    const qreal baseline = emBaseline(font);
    layOutEmLines(layout_, width, baseline);
    squeeze_ = 1.0;
    if (option.wrapMode() != QTextOption::NoWrap || width <= 0) {
        return;
    }
    // Measured by the advance, as a label sized to its text is: ink reaching a little past the
    // last glyph's advance does not make the line too wide.
    qreal advance = 0;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        advance = std::max(advance, layout_.lineAt(i).horizontalAdvance());
    }
    if (advance > width) {
        squeeze_ = width / advance;
        layOutEmLines(layout_, advance, baseline);
    }
}

void EmLineText::draw(QPainter &painter, QPointF topLeft) const
{
    if (squeeze_ < 1.0) {
        painter.save();
        painter.translate(topLeft.x(), 0);
        painter.scale(squeeze_, 1.0);
        layout_.draw(&painter, QPointF(0, topLeft.y()));
        painter.restore();
    } else {
        layout_.draw(&painter, topLeft);
    }
}

} // namespace orv
