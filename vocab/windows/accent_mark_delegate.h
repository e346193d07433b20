#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <memory>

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

    // A cell's text laid out as the style lays out its one line, for an option made ready for
    // drawing the cell, and where in the option's rectangle the style draws it.
    struct CellText {
        std::unique_ptr<QTextLayout> layout;
        QPoint origin;
    };
    static CellText layOutCellText(const QStyleOptionViewItem &option);
    // The mark over that text; empty where the type does not fit the text's morae.
    static QList<QRect> markRects(const QStyleOptionViewItem &option, int accentType);

private:
    bool marksShown_ = true;
};

} // namespace tangora
