/*
 * Paints the label's text through a cached QTextLayout instead of QLabel's own drawing, and fills
 * the accent mark over it in the same colour. The setters only store state and ask for a repaint.
 * Painting, the drawn font and the mark all go through layout(), which builds anew once its inputs
 * differ from those of the last build.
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

void WordLineLabel::setAccentType(std::optional<int> type)
{
    if (type != accentType_) {
        accentType_ = type;
        update();
    }
}

void WordLineLabel::setAccentShown(bool shown)
{
    if (shown != accentShown_) {
        accentShown_ = shown;
        update();
    }
}

QList<QRect> WordLineLabel::accentMark() const
{
    if (!accentType_ || !accentShown_) {
        return {};
    }
    // The layout's origin is the corner of the contents rectangle, so the mark takes the same
    // offset as the text in paintEvent.
    QList<QRect> rects = accentMarkRects(layout(), *accentType_);
    for (QRect &rect : rects) {
        rect.translate(contentsRect().topLeft());
    }
    return rects;
}

void WordLineLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor colour = palette().color(foregroundRole());
    painter.setPen(colour);
    layout().draw(&painter, contentsRect().topLeft());
    for (const QRect &rect : accentMark()) {
        painter.fillRect(rect, colour);
    }
}

const QTextLayout &WordLineLabel::layout() const
{
    const QSize size = contentsRect().size();
    // accentShown_ is not compared: a hidden mark keeps its room, so toggling it does not move the
    // text.
    if (!layout_ || laidOutText_ != text() || laidOutFont_ != font() || laidOutSize_ != size ||
        laidOutAccent_ != accentType_) {
        laidOutText_ = text();
        laidOutFont_ = font();
        laidOutSize_ = size;
        laidOutAccent_ = accentType_;
        layout_ = layOutWordLine(laidOutText_, laidOutFont_, size, accentType_);
    }
    return *layout_;
}

} // namespace tangora
