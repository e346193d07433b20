#pragma once

#include <QFont>
#include <QList>
#include <QTextLayout>

class QPainter;

namespace orv {

// Both programs' windows were made for CJK faces without leading, whose lines are exactly one
// em (the pixel size) high. The installed faces have taller lines, so the labels lay their
// text out on lines one em apart, the first baseline placed so that an ideograph's ink is
// centred in the top em.

// The em: the font's pixel size, or its line height for a font sized in points.
int emHeight(const QFont &font);
// The first baseline's distance from the top of the first em.
qreal emBaseline(const QFont &font);

// Lays the layout's text out in its font on lines lineWidth wide and one em apart, the first
// baseline firstBaseline below the top.
void layOutEmLines(QTextLayout &layout, qreal lineWidth, qreal firstBaseline);

// A text laid out on em lines at a width, aligned and wrapped as a QTextOption says, and drawn
// with the top of its first em at a point. A single line wider than the width that may not
// wrap (a wide glyph where the designed face had a narrower one) is squeezed to fit rather
// than cut off.
class EmLineText {
public:
    // formats: ranges of the text drawn differently.
    void layOut(const QString &text, const QFont &font, const QTextOption &option, int width,
                const QList<QTextLayout::FormatRange> &formats = {});
    void draw(QPainter &painter, QPointF topLeft) const;

    const QTextLayout &layout() const { return layout_; }

private:
    QTextLayout layout_;
    qreal squeeze_ = 1.0; // horizontal scale of a line too wide for the width
};

} // namespace orv
