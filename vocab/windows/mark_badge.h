#pragma once

#include "vocab/marks/mark_book.h"

#include <QWidget>

namespace tangora {

// A small square beside a word that says the learner's mark of it: 熟 on green for known, 生
// on orange for not yet; hidden while the word has no mark. Its tooltip names the keys.
class MarkBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize badgeSize{24, 24};

    explicit MarkBadge(QWidget *parent);

    WordMark mark() const { return mark_; }
    void setMark(WordMark mark);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WordMark mark_ = WordMark::None;
};

} // namespace tangora
