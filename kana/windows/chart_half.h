#pragma once

#include "kana/rules/chart_grid.h"
#include "kana/rules/kana_drill.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class QFrame;
class QPoint;
class QPushButton;
class QTimer;
class QWidget;

namespace pelomi {

class ClipLabels;
class DrillOverlay;
class SoundLabel;
class SpecialReadingsOverlay;
class WordListOverlay;
struct ScriptLayout;

// One half of the chart window, for one script: its two charts, its notes and the buttons
// that open its three overlays (special readings, drill, word list), each a panel that covers
// the half. An overlay's controls are made when it is first opened: the six of the window hold
// two thirds of its labels, a third of its start-up and a megabyte of memory, and the window
// opens on the charts. The drill counts from the start on a timer of the window.
class ChartHalf : public QObject {
    Q_OBJECT

public:
    // Builds the half on the main panel, and its overlays' panels, hidden, on the main panel's
    // window; the drill picks its kana through the draw.
    ChartHalf(const ScriptLayout &layout, QWidget *mainPanel, ClipLabels &labels,
              KanaDrill::Draw draw);
    ~ChartHalf() override;

    KanaDrill &drill() { return drill_; }

protected:
    // An overlay's showing and hiding, and Escape in it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Overlay {
        QFrame *panel = nullptr;
        QPushButton *opener = nullptr;
    };

    void fillChart(QWidget *box, const std::vector<GridCell> &cells);
    // The hiragana notes' kana with several readings.
    void addSeveralReadings(QWidget *notes);
    Overlay makeOverlay(const char *panelName, QPushButton *opener);
    // A chart kana's context menu: its stroke order.
    void openKanaMenu(SoundLabel *label, const QPoint &at);

    void openReadings();
    void openDrill();
    void openWords();
    void openOverlay(QFrame *panel);
    QPushButton *backButton(const QObject *panel) const;
    // While an overlay shows, the controls of the half take neither focus nor keys; the focus
    // goes into it when it opens and back to its opener when it closes.
    void overlayShown(QFrame *panel);
    void overlayHidden(const Overlay &overlay);
    void coverChart();

    const ScriptLayout &layout_;
    ClipLabels &labels_;
    QWidget *window_;
    KanaDrill drill_;
    QTimer *tick_ = nullptr; // the drill counter's, a child of the window
    // The controls of the half of the main panel, which an open overlay covers.
    QList<QWidget *> chartControls_;
    Overlay readingsPanel_;
    Overlay drillPanel_;
    Overlay wordsPanel_;
    // Each made in its panel when the panel is first opened.
    std::unique_ptr<SpecialReadingsOverlay> readings_;
    std::unique_ptr<DrillOverlay> drillView_;
    std::unique_ptr<WordListOverlay> words_;
};

} // namespace pelomi
