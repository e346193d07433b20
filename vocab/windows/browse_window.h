#pragma once

#include "vocab/words/bank_table.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <span>

class QLabel;
class QRadioButton;
class QTimer;

namespace tangora {

class BrowseSession;
class MarkBadge;
class MarkMemory;
class ReleaseCheckBox;
class WordLineLabel;
class WordSpeaker;

// The browsing window: one entry of the loaded bank on three large lines, the level choice,
// stepping by hand or on a timer, and the way to the bar, the search and the settings. It draws
// what the session announces and asks others to take over through its request signals. A menu
// on the word lines and keys speak the word on show and mark it; a badge shows its mark.
class BrowseWindow : public QWidget {
    Q_OBJECT
public:
    // Speaks its word with the key S, in either case, which no control of the window takes.
    static constexpr Qt::Key speakKey = Qt::Key_S;

    BrowseWindow(BrowseSession &session, WordSpeaker &speaker, MarkMemory &memory);

signals:
    void miniBarRequested();
    void searchRequested();
    void settingsRequested();
    // "返回" or the close box: back to the start window.
    void backRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private slots:
    void chooseLevel(tangora::Bank bank, bool checked);
    void stepBack();
    void stepForward();
    void growFont();
    void shrinkFont();
    void openMiniBar();
    void openSearch();
    void openSettings();
    void backToStart();

    void showWord();
    void showLevel(tangora::Bank bank);
    void showAutoBrowse(bool on);
    void showMark();
    void showRefusal(const QString &message);
    void applyFontPoints(int points);
    void applyWordColour(std::uint32_t rgb);

private:
    void buildWordLines();
    void buildControls();
    // Speech, the accent mark and the marks.
    void buildWordMenu(QWidget *panel);
    void showAccents(std::span<const std::uint8_t> types);
    // The badge of a word with a note for Chinese readers, and the note and Chinese spelling in
    // the headword line's tooltip, after what showAccents put there.
    void showChineseReaderNote(int k);

    BrowseSession &session_;
    WordSpeaker &speaker_;
    MarkMemory &memory_;
    std::array<QLabel *, 3> wordLines_{}; // headword, reading, meaning
    WordLineLabel *headwordLine_ = nullptr;
    WordLineLabel *readingLine_ = nullptr;
    std::array<QRadioButton *, 5> levelButtons_{};
    QLabel *counter_ = nullptr;
    MarkBadge *markBadge_ = nullptr;
    ReleaseCheckBox *autoBrowseBox_ = nullptr;
    QTimer *autoBrowseTimer_ = nullptr;
};

} // namespace tangora
