#pragma once

#include "vocab/marks/mark_book.h"
#include "vocab/windows/see_through.h"
#include "vocab/words/bank_table.h"

#include <QWidget>

#include <array>
#include <optional>

class QAction;
class QMenu;
class QTimer;

namespace tangora {

class BarLineLabel;
class BrowseSession;
class MarkBadge;
class MarkMemory;
class WordSpeaker;

// The mini word bar: a borderless strip above all ordinary windows that shows the current
// word on one line, steps on its own timer and offers steps, levels and the way back in a
// popup menu (opened by a click on the line, the menu key or Shift+F10), and speaks and marks
// its words from that menu (marks by key too); a badge left of the strip shows the line's
// word's mark. Its margins beside the strip are see-through and click-through: painted
// transparent where the platform composes windows, else pure red and cut out of its shape.
class MiniBar : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint screenPosition{33, 0};

    MiniBar(BrowseSession &session, WordSpeaker &speaker, MarkMemory &memory,
            SeeThrough seeThrough = seeThroughOfPlatform());

public slots:
    // The bar's timer runs while the bar is open. Starting it while it runs changes nothing.
    void startStepping();
    void stopStepping();

signals:
    // The menu's back item, or the window closed.
    void backRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void showBarWord();
    void markLevel(tangora::Bank bank);
    void showMark();

private:
    void buildMenu();
    // Below the line's left end: the menu key and Shift+F10 open it there.
    void openMenuFromKeyboard();
    // The window is what it paints: the see-through margins are cut out of its shape.
    void fitShapeToPicture();

    BrowseSession &session_;
    WordSpeaker &speaker_;
    MarkMemory &memory_;
    BarLineLabel *barLine_ = nullptr;
    MarkBadge *markBadge_ = nullptr;
    // The word the line shows, which a bank loaded since or the browsing window's own timer
    // may have left behind the cursor.
    std::optional<WordOnShow> lineWord_;
    QMenu *menu_ = nullptr;
    std::array<QAction *, 5> levelItems_{};
    QTimer *stepTimer_ = nullptr;
    SeeThrough seeThrough_;
    bool masked_ = false;
};

} // namespace tangora
