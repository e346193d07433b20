#pragma once

#include "kana/windows/clickable_label.h"

#include "common/widgets/em_line_text.h"

namespace pelomi {

// A clickable label of this window: one line of text on an em-high line (see em_line_text.h),
// so that it stands exactly where the same text stands in a paragraph.
class SoundLabel : public ClickableLabel {
    Q_OBJECT

public:
    explicit SoundLabel(const QString &text, QWidget *parent = nullptr);

    // Width of the text by one em: the size of a label sized to its text.
    QSize textSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    orv::EmLineText text_;
};

} // namespace pelomi
