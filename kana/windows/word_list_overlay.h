#pragma once

class QPushButton;
class QWidget;

namespace pelomi {

class ClipLabels;
struct ScriptLayout;

// Seventeen example words of one script with their Chinese meanings, over its half of the
// chart window. Made in its panel when the panel is first opened; its back button hides the
// panel.
class WordListOverlay {
public:
    WordListOverlay(QWidget *panel, const ScriptLayout &layout, ClipLabels &labels);

    QPushButton *backButton() const { return back_; }

private:
    QPushButton *back_ = nullptr;
};

} // namespace pelomi
