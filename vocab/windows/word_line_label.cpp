/*
 * Draws a word line from a cached text layout. The setters only store a value and ask for a
 * repaint; layout() compares its inputs with those of the cached layout and rebuilds it when one
 * differs. Painting, the accent mark and the badge's click area all take their positions from that
 * layout, shifted by the corner of the contents rectangle, so they agree.
 */
#include "vocab/windows/word_line_label.h"

#include "vocab/windows/word_line_layout.h"
#include "vocab/words/pitch_accent.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

namespace tangora {

WordLineLabel::WordLineLabel(QWidget *parent) : QLabel(parent)
{
    // What the layout does, so that the label's own properties say it too.
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

// Defined here because the header only forward-declares QTextLayout, and unique_ptr needs the
// complete type to delete it.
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
    // Not an input of layout(), so the repaint reuses the cached layout.
    if (shown != accentShown_) {
        accentShown_ = shown;
        update();
    }
}

void WordLineLabel::setKeepsRoomForAccent(bool keeps)
{
    keepsRoomForAccent_ = keeps;
    update();
}

QList<QRect> WordLineLabel::accentMark() const
{
    // Tests whether a type is present, not its value: type 0 (heiban) still gets its mark.
    if (!accentType_ || !accentShown_) {
        return {};
    }
    QList<QRect> rects = accentMarkRects(layout(), *accentType_);
    for (QRect &rect : rects) {
        rect.translate(contentsRect().topLeft());
    }
    return rects;
}

void WordLineLabel::setNoteBadgeShown(bool shown)
{
    if (shown != noteBadgeShown_) {
        noteBadgeShown_ = shown;
        update();
    }
}

QRect WordLineLabel::noteBadge() const
{
    // The empty rectangle contains no point, so without a badge both mouse handlers pass the event
    // to QLabel.
    return noteBadgeShown_ ? noteBadgeRect(layout()).translated(contentsRect().topLeft()) : QRect();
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
    if (noteBadgeShown_) {
        // Red whatever colour the learner gives the words: a warning.
        static const QColor badgeRed(200, 16, 32);
        const QRect badge = noteBadge();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badgeRed);
        // A badge 12 px high gets corners of radius 3.
        const qreal radius = badge.height() / 4.0;
        painter.drawRoundedRect(QRectF(badge), radius, radius);
        painter.setPen(Qt::white);
        painter.setFont(noteBadgeFont(layout()));
        painter.drawText(noteBadgeTextOrigin(layout()) + contentsRect().topLeft(), noteBadgeText);
    }
}

void WordLineLabel::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here: a tooltip shown on the press would go with it.
    if (event->button() == Qt::LeftButton && noteBadge().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void WordLineLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The badge asks to be clicked: what a hover would show, at once.
    if (event->button() == Qt::LeftButton && noteBadge().contains(event->position().toPoint())) {
        // Given the badge as its rectangle, the tooltip goes once the pointer leaves the badge.
        QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this, noteBadge());
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

// The reference holds only until a later call rebuilds the layout, so callers use it at once and
// do not keep it.
const QTextLayout &WordLineLabel::layout() const
{
    const QSize size = contentsRect().size();
    // A heiban mark needs as much room above the text as any other.
    const std::optional<int> accent =
        accentType_
            ? accentType_
            : (keepsRoomForAccent_ && isKanaOnly(text()) ? std::optional<int>(0) : std::nullopt);
    if (!layout_ || laidOutText_ != text() || laidOutFont_ != font() || laidOutSize_ != size ||
        laidOutAccent_ != accent || laidOutBadge_ != noteBadgeShown_) {
        laidOutText_ = text();
        laidOutFont_ = font();
        laidOutSize_ = size;
        laidOutAccent_ = accent;
        laidOutBadge_ = noteBadgeShown_;
        layout_ = layOutWordLine(laidOutText_, laidOutFont_, size, accent, noteBadgeShown_);
    }
    return *layout_;
}

} // namespace tangora
