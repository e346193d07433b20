#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

namespace tangora {

// Draws the search grid's cells as the style does and, over a cell whose kana has a known
// accent (the model's accentTypeRole), the accent mark the browsing window draws over its
// reading line, in the grid's font. The text stays where the style puts it.
class AccentMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The accent type of the kana a cell shows, an int; none for other cells.
    static constexpr int accentTypeRole = Qt::UserRole + 1;

    explicit AccentMarkDelegate(QObject *parent = nullptr);

    void setMarksShown(bool shown) { marksShown_ = shown; }
    bool marksShown() const { return marksShown_; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The mark over the text of a cell, for an option made ready for drawing it: laid out as
    // the style lays out a cell's one line of text, in the option's rectangle. Empty where the
    // type does not fit the text's morae.
    static QList<QRect> markRects(const QStyleOptionViewItem &option, int accentType);

private:
    bool marksShown_ = true;
};

} // namespace tangora
