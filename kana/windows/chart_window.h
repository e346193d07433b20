#pragma once

#include "kana/clips/clips.h"
#include "kana/rules/kana_drill.h"
#include "kana/rules/kana_table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QPoint;
class QPushButton;
class QTimer;

namespace orv {
class ClickableLabel;
class SoundPlayer;
} // namespace orv

namespace pelomi {

class EmLineLabel;
class LabelFlash;
class SoundLabel;

// The kana chart window: the hiragana chart on the left half, the katakana chart on the
// right, their note boxes, and six overlay panels (special readings, drills, word lists)
// that each cover one half. An overlay's controls are made when it is first opened: the six
// hold two thirds of the window's labels, a third of its start-up and a megabyte of memory,
// and the window opens on the charts. Every clickable label plays its clip when clicked and flashes
// red while pressed; a drill's answers go to its KanaDrill, whose signals the window shows.
class ChartWindow : public QWidget {
    Q_OBJECT

public:
    // The player (not owned) replaces the sound card for tests; without one the window
    // plays through a player of its own on the platform's audio output. Both drills
    // pick their kana through a copy of the draw; without one they pick at random.
    explicit ChartWindow(orv::SoundPlayer *player = nullptr, KanaDrill::Draw draw = {},
                         QWidget *parent = nullptr);
    ~ChartWindow() override;

    // A wrong drill answer plays its clip; only where the player has no audio output does it
    // sound this beep three times instead, the system beep by default.
    void setBeeper(std::function<void()> beep);

    KanaDrill &drill(Script script);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void playClip(orv::ClickableLabel *label);
    void flashPressed(orv::ClickableLabel *label);
    void restoreAfterRelease(orv::ClickableLabel *label);

    void openHiraganaReadings();
    void openKatakanaReadings();
    void openHiraganaDrill();
    void openKatakanaDrill();
    void openHiraganaWords();
    void openKatakanaWords();

    void checkHiraganaAnswer(orv::ClickableLabel *answer);
    void checkKatakanaAnswer(orv::ClickableLabel *answer);

private:
    // One recognition drill and the controls that show it.
    struct DrillView {
        DrillView(Script s, KanaDrill::Draw draw) : script(s), drill(std::move(draw)) {}
        Script script;
        KanaDrill drill;
        QFrame *panel = nullptr;
        QGroupBox *kanaBox = nullptr;
        EmLineLabel *kana = nullptr;
        // The items of the kana box's context menu: the ways of drilling the learner may choose.
        QAction *listening = nullptr;
        QAction *revisiting = nullptr;
        EmLineLabel *counter = nullptr;
        QTimer *timer = nullptr; // the counter's one-second tick
    };

    // A label that plays the clip when clicked and flashes when pressed.
    SoundLabel *makeSoundLabel(QWidget *parent, const QString &text, const QString &clip);

    void buildMainPanel();
    void buildChartHalf(QWidget *mainPanel, Script script);
    void buildHiraganaNotes(QWidget *box);
    void buildKatakanaNotes(QWidget *box);
    void buildDrillPanel(DrillView &view);
    // The drill tells, the view shows (once made); the drill counts on the tick of the view's
    // timer, from the start.
    void observeDrill(DrillView &view);
    void openDrillOptions(DrillView &view, const QPoint &at);
    // A chart kana's context menu: its stroke order.
    void openKanaMenu(SoundLabel *label, const QPoint &at);
    // The kana on show, or a mark in its place while it is to be heard.
    void showKana(DrillView &view);
    // The tally of the session in the kana box's tooltip, while a way of drilling is chosen.
    void showTally(DrillView &view);
    // A click or Space in the kana box: the hidden kana is played again.
    bool replayFromKanaBox(DrillView &view, QObject *watched, QEvent *event);

    // The overlay's controls are made by build when it is first opened.
    void buildOnFirstOpening(QFrame *panel, std::function<void()> build);
    void openOverlay(QFrame *panel, int left);
    // While an overlay shows, the controls of the half it covers take neither focus nor keys;
    // the focus goes into it when it opens and back to its opener when it closes.
    void overlayShown(QFrame *panel);
    void overlayHidden(QFrame *panel);
    void coverHalf(int left);
    void openDrill(DrillView &view, int left);
    void signalWrongAnswer();

    std::unique_ptr<orv::SoundPlayer> ownPlayer_;
    orv::SoundPlayer *player_ = nullptr;
    std::function<void()> beep_;
    LabelFlash *flash_ = nullptr;

    QFrame *hiraganaReadings_ = nullptr;
    QFrame *katakanaReadings_ = nullptr;
    QFrame *hiraganaWords_ = nullptr;
    QFrame *katakanaWords_ = nullptr;
    DrillView hiragana_;
    DrillView katakana_;
    // Each overlay's opener, and the controls of each half of the main panel.
    QHash<QFrame *, QPushButton *> openers_;
    QList<QWidget *> halfControls_[2];
    // What each overlay not yet opened is to be made of.
    std::vector<std::pair<QFrame *, std::function<void()>>> unbuiltOverlays_;
};

} // namespace pelomi
