/*
 * Paints the label's text from a layout of its own instead of QLabel's drawing. Painting and the
 * font query share one cached layout, rebuilt when the text, font or contents size has changed.
 */
#include "word_line_label.h"

#include "word_line_layout.h"

#include <QPainter>
#include <QTextLayout>

namespace tangora {

WordLineLabel::WordLineLabel(QWidget *parent) : QLabel(parent)
{
    // What the layout does, so that the label's own properties say it too.
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

WordLineLabel::~WordLineLabel() = default;

QFont WordLineLabel::drawnFont() const { return layout().font(); }

void WordLineLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Line positions count from the corner of the contents area, not from that of the widget.
    layout().draw(&painter, contentsRect().topLeft());
}

const QTextLayout &WordLineLabel::layout() const
{
    const QSize size = contentsRect().size();
    if (!layout_ || laidOutText_ != text() || laidOutFont_ != font() || laidOutSize_ != size) {
        laidOutText_ = text();
        laidOutFont_ = font();
        laidOutSize_ = size;
        layout_ = layOutWordLine(laidOutText_, laidOutFont_, size);
    }
    return *layout_;
}

} // namespace tangora
