/*
 * Paints the label's text on a single line, laid out afresh at each paint from the current text,
 * font and width.
 */
#include "kana/windows/sound_label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pelomi {

SoundLabel::SoundLabel(const QString &text, QWidget *parent) : ClickableLabel(text, parent) {}

QSize SoundLabel::textSize() const
{
    // Rounded up, so an advance of 33.2 gives 34 pixels and the last glyph is not cut.
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())), orv::emHeight(font())};
}

void SoundLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    // The vertical part of the alignment is dropped: the line starts at the top of the area.
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::NoWrap);
    text_.layOut(text(), font(), option, area.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    text_.draw(painter, area.topLeft());
    paintFocusFrame(painter);
}

} // namespace pelomi
