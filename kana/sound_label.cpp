/*
 * Paints a clickable label's text itself, with its baseline set from the top of the contents, so
 * that the text takes up one em in height instead of the font's full line height.
 */
#include "sound_label.h"

#include "label_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pelomi {

SoundLabel::SoundLabel(const QString &text, QWidget *parent) : orv::ClickableLabel(text, parent)
{
}

// The width is rounded up, so that a fraction of a pixel is not cut off.
QSize SoundLabel::textSize() const
{
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())), emHeight(font())};
}

void SoundLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    const qreal width = QFontMetricsF(font()).horizontalAdvance(text());
    qreal left = area.left();
    // Text that is neither centred nor right-aligned starts at the left edge; vertical alignment
    // is not consulted.
    if (alignment() & Qt::AlignHCenter) {
        left += (area.width() - width) / 2;
    } else if (alignment() & Qt::AlignRight) {
        left += area.width() - width;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPointF(left, area.top() + emBaseline(font())), text());
}

} // namespace pelomi
