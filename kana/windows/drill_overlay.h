#pragma once

#include "kana/rules/kana_table.h"
#include "kana/windows/script_layout.h"

#include <QObject>

class QAction;
class QGroupBox;
class QPoint;
class QPushButton;
class QWidget;

namespace pelomi {

class ClipLabels;
class EmLineLabel;
class KanaDrill;

// The recognition drill of one script, over its half of the chart window: the kana asked,
// the seconds counter and the grid of answers, whose clicks go to the drill; the kana box's
// context menu chooses the ways of drilling. Made in its panel when the panel is first opened,
// it shows the drill's state from then on; its back button hides the panel.
class DrillOverlay : public QObject {
    Q_OBJECT

public:
    DrillOverlay(QWidget *panel, const ScriptLayout &layout, KanaDrill &drill, ClipLabels &labels);

    QPushButton *backButton() const { return back_; }

protected:
    // A click or Space in the kana box: the hidden kana is played again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openOptions(const QPoint &at);
    // The kana on show, or a mark in its place while it is to be heard.
    void showKana();
    // The tally of the session in the kana box's tooltip, while a way of drilling is chosen.
    void showTally();
    void showCounter(int seconds, bool late);

    QWidget *panel_;
    const ScriptLayout::Drill &names_;
    Script script_;
    KanaDrill &drill_;
    QGroupBox *kanaBox_ = nullptr;
    EmLineLabel *kana_ = nullptr;
    // The items of the kana box's context menu: the ways of drilling the learner may choose.
    QAction *listening_ = nullptr;
    QAction *revisiting_ = nullptr;
    EmLineLabel *counter_ = nullptr;
    QPushButton *back_ = nullptr;
};

} // namespace pelomi
