#pragma once

#include "common/widgets/em_line_text.h"

#include <QLabel>
#include <QList>

#include <utility>

namespace pelomi {

// A label that lays its text out itself, on lines one em apart (see em_line_text.h), wrapped
// at the label's width when word wrap is on.
//
// Parts of the text can be reserved for other widgets: a reserved range is never broken
// over two lines and is left unpainted, and reservedRect() tells where it falls, so that a
// clickable label can stand exactly on its place in the paragraph.
class EmLineLabel : public QLabel {
    Q_OBJECT

public:
    explicit EmLineLabel(const QString &text, QWidget *parent = nullptr);

    // Ranges of text() as (start, length).
    void setReservedRanges(const QList<std::pair<int, int>> &ranges);
    QRect reservedRect(int index) const;

    int lineCount() const;
    // The height all lines need.
    int textHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureLayout() const;
    int layoutIndex(int textIndex) const;
    QPointF origin() const;

    QList<std::pair<int, int>> reserved_;
    mutable orv::EmLineText text_;
    mutable QList<int> toLayout_; // text index -> index in the laid-out text
    mutable bool dirty_ = true;
    mutable QString laidOutText_;
    mutable int laidOutWidth_ = -1;
};

} // namespace pelomi
