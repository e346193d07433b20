#pragma once

#include "kana_drill.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
class QTimer;

namespace orv {
class SoundPlayer;
}

namespace pelomi {

class EmLineLabel;
class LabelFlash;
class SoundLabel;

// Where the clips are built into the program (see kana/CMakeLists.txt).
QString clipDirectory();

// The kana chart window: the hiragana chart on the left half, the katakana chart on the
// right, their note boxes, and six overlay panels (special readings, drills, word lists)
// that each cover one half. Every clickable label plays its clip (PLY) and flashes red
// while pressed (md, mu); the drill answers are checked by CK and CK2.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The player (not owned) replaces the sound card for tests; without one the window
    // plays on a player of its own.
    explicit TForm1(orv::SoundPlayer *player = nullptr, QWidget *parent = nullptr);
    ~TForm1() override;

    // What a wrong drill answer sounds, once per beep; the system beep by default.
    void setBeeper(std::function<void()> beep);

    // A label that plays the clip when clicked and flashes when pressed.
    SoundLabel *makeSoundLabel(QWidget *parent, const QString &text, const QString &clip);

    static constexpr int drillPauseMs = 100;

public slots:
    void PLY(QWidget *sender);
    void md(QWidget *sender, Qt::MouseButton button);
    void mu(QWidget *sender, Qt::MouseButton button);

    void CK(QWidget *sender);
    void CK2(QWidget *sender);
    void NextKana();
    void NextKana2();
    void Timer1Timer();
    void Timer2Timer();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button13Click();

private:
    // One recognition drill and the controls that show it.
    struct DrillView {
        explicit DrillView(Script s) : script(s) {}
        Script script;
        KanaDrill drill;
        QFrame *panel = nullptr;
        EmLineLabel *kana = nullptr;
        EmLineLabel *counter = nullptr;
        QTimer *timer = nullptr;
        // The short pause between a right answer and the next kana.
        QTimer *pause = nullptr;
        // Answers given during that pause, checked against the next kana once it is shown.
        QList<QPointer<QWidget>> waiting;
    };

    void buildMainPanel();
    void buildChartHalf(QWidget *mainPanel, Script script);
    void buildHiraganaNotes(QWidget *box);
    void buildKatakanaNotes(QWidget *box);
    void buildDrillPanel(DrillView &view);

    void openOverlay(QFrame *panel, int left);
    void checkAnswer(DrillView &view, QWidget *answer);
    void startItem(DrillView &view);
    void tick(DrillView &view);
    void endPause(DrillView &view);

    orv::SoundPlayer *player_ = nullptr;
    std::function<void()> beep_;
    LabelFlash *flash_ = nullptr;

    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QFrame *Panel3 = nullptr;
    QFrame *Panel4 = nullptr;
    QFrame *Panel5 = nullptr;
    QFrame *Panel6 = nullptr;
    QFrame *Panel7 = nullptr;

    DrillView hiragana_{Script::Hiragana};
    DrillView katakana_{Script::Katakana};
};

} // namespace pelomi
