/*
 * Paints a cell through the base delegate, then fills the accent mark's rectangles over it. To
 * find their place, the cell's text is laid out a second time from the same style metrics;
 * accentMarkRects() measures the mark on that layout, and markRects() shifts it to where the text
 * stands in the cell. The mark therefore fits only while layOutCellText() agrees with the style's
 * own drawing.
 */
#include "vocab/windows/accent_mark_delegate.h"

#include "vocab/windows/word_line_layout.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace tangora {

AccentMarkDelegate::AccentMarkDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void AccentMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant type = index.data(accentTypeRole);
    if (!marksShown_ || !type.isValid()) {
        return;
    }
    // The view's option does not yet hold the cell's text; initStyleOption() fills it in from the
    // index, and the layout below needs it.
    QStyleOptionViewItem ready = option;
    initStyleOption(&ready, index);
    const QPalette::ColorGroup group =
        ready.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor colour = ready.palette.color(
        group, ready.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // The painter is shared with the view's other cells, so the clip must not outlast this one.
    painter->save();
    painter->setClipRect(ready.rect);
    for (const QRect &part : markRects(ready, type.toInt())) {
        painter->fillRect(part, colour);
    }
    painter->restore();
}

AccentMarkDelegate::CellText AccentMarkDelegate::layOutCellText(const QStyleOptionViewItem &option)
{
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // Where the style draws a cell's text: its text rectangle less the focus frame's margin,
    // the line aligned in it as a whole.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget)
                               .adjusted(margin, 0, -margin, 0);
    // A font set in points reports a pixelSize() of -1, so the resolved size comes from QFontInfo.
    QFont font = option.font;
    // The mark's measures follow the em, in pixels.
    font.setPixelSize(QFontInfo(option.font).pixelSize());
    auto layout = std::make_unique<QTextLayout>(option.text, font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout->setTextOption(textOption);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    // Horizontal alignment is already applied inside the line, which is as wide as the text
    // rectangle, so this mainly settles the height: a 20 pixel line centred in a 30 pixel
    // rectangle starts 5 below its top.
    const QPoint origin = QStyle::alignedRect(option.direction, option.displayAlignment,
                                              layout->boundingRect().size().toSize(), textRect)
                              .topLeft();
    return {std::move(layout), origin};
}

QList<QRect> AccentMarkDelegate::markRects(const QStyleOptionViewItem &option, int accentType)
{
    const CellText text = layOutCellText(option);
    QList<QRect> rects = accentMarkRects(*text.layout, accentType);
    for (QRect &part : rects) {
        part.translate(text.origin);
    }
    return rects;
}

} // namespace tangora
