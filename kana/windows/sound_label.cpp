#include "kana/windows/sound_label.h"

#include "kana/windows/em_metrics.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pelomi {

SoundLabel::SoundLabel(const QString &text, QWidget *parent) : orv::ClickableLabel(text, parent) {}

QSize SoundLabel::textSize() const
{
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())), emHeight(font())};
}

void SoundLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    const qreal width = QFontMetricsF(font()).horizontalAdvance(text());
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const qreal baseline = area.top() + emBaseline(font());
    if (width > area.width() && area.width() > 0) {
        // Wider than the designed face made it: squeezed to fit rather than cut off.
        painter.translate(area.left(), 0);
        painter.scale(area.width() / width, 1.0);
        painter.drawText(QPointF(0, baseline), text());
        paintFocusFrame(painter);
        return;
    }
    qreal left = area.left();
    if (alignment() & Qt::AlignHCenter) {
        left += (area.width() - width) / 2;
    } else if (alignment() & Qt::AlignRight) {
        left += area.width() - width;
    }
    painter.drawText(QPointF(left, baseline), text());
    paintFocusFrame(painter);
}

} // namespace pelomi
