#pragma once

#include "word_banks.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace tangora {

class Windows;

// The mini word bar: a borderless strip above all ordinary windows that shows the current
// word on one line, steps on its own timer and offers steps, levels and the way back in a
// popup menu. Pure red pixels of the window are see-through and click-through.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int startInterval = 2600;
    static constexpr QPoint screenPosition{33, 0};

    explicit TForm2(Windows &windows);

    void ShowBarWord();
    void SyncBarLevel();
    void SwitchBarLevel();

    // Menu and timer handlers.
    void N1Click(); // previous word
    void N2Click(); // next word
    void chooseLevel(int index);
    void N4Click(); // back
    void Timer1Timer();

    QTimer *barTimer() const { return timer1_; }
    QLabel *barLine() const { return ll_; }
    QMenu *popupMenu() const { return popupMenu1_; }
    QAction *levelAction(int index) const { return levelActions_[index]; }
    int selectedLevel() const { return selectedLevel_; }
    QString selectedLevelName() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void becomeActive();
    void handBack();
    void markLevel(int index);

    Windows &windows_;
    QLabel *ll_ = nullptr;
    QMenu *popupMenu1_ = nullptr;
    std::array<QAction *, 5> levelActions_{};
    QTimer *timer1_ = nullptr;
    int selectedLevel_ = -1; // none until the first load
    bool maskSet_ = false;
};

} // namespace tangora
