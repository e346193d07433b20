/*
 * Shows a word's mark as a coloured, rounded square with one character, drawn from the mark that
 * setMark() stored last.
 */
#include "vocab/windows/mark_badge.h"

#include "common/widgets/fonts.h"
#include "vocab/windows/mark_items.h"

#include <QPainter>

namespace tangora {
namespace {

struct BadgeLook {
    const char *text;
    QColor fill;
    const char *meaning;
};

// Every mark but Known gets the not-yet look, so both callers deal with None before they ask.
const BadgeLook &lookOf(WordMark mark)
{
    static const BadgeLook known{"熟", QColor(46, 125, 50), "已标为熟词"};
    static const BadgeLook notYet{"生", QColor(230, 120, 0), "已标为生词"};
    return mark == WordMark::Known ? known : notYet;
}

} // namespace

MarkBadge::MarkBadge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("markBadge"));
    resize(badgeSize);
    setFont(orv::fonts::pixelFont(orv::fonts::Face::UiSans, 16));
    hide();
}

void MarkBadge::setMark(WordMark mark)
{
    // A new badge is hidden and holds None, so a first None ends here and leaves it hidden.
    if (mark == mark_) {
        return;
    }
    mark_ = mark;
    if (mark == WordMark::None) {
        hide();
        return;
    }
    const BadgeLook &look = lookOf(mark);
    setAccessibleName(QString::fromUtf8(look.text));
    setToolTip(QString::fromUtf8(look.meaning) + QStringLiteral("。") + markKeysHint());
    update();
    show();
}

void MarkBadge::paintEvent(QPaintEvent *)
{
    if (mark_ == WordMark::None) {
        return;
    }
    const BadgeLook &look = lookOf(mark_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    // Half a pixel in on each side: the 24-pixel square is filled from 0.5 to 23.5, which keeps
    // the smoothed edge inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(look.text));
}

} // namespace tangora
