#pragma once

class QPushButton;
class QWidget;

namespace pelomi {

class ClipLabels;
struct ScriptLayout;

// The special readings of one script, over its half of the chart window: the contracted
// syllables, and the lesson on long vowels, doubled consonants and (katakana) special sounds
// with its examples. Made in its panel when the panel is first opened; its back button hides
// the panel.
class SpecialReadingsOverlay {
public:
    SpecialReadingsOverlay(QWidget *panel, const ScriptLayout &layout, ClipLabels &labels);

    QPushButton *backButton() const { return back_; }

private:
    QPushButton *back_ = nullptr;
};

} // namespace pelomi
