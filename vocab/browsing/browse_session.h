#pragma once

#include "vocab/marks/mark_book.h"
#include "vocab/words/bank_table.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tangora {

class WordStore;

// The learner's browsing: the word store and the bank loaded into it, stepping, auto-browse and
// the speed of both step timers, the learner's marks and the study mode that skips the words
// marked known, and how the browsing window draws the word lines. The windows send it commands
// and draw what it announces; it needs no widget.
class BrowseSession : public QObject {
    Q_OBJECT
public:
    // Where banks come from: the built-in ones, or a test's own.
    using BankSource = std::function<std::span<const BankEntry>(Bank)>;

    // What is refused while no bank is loaded, each with its own message.
    enum class Action { Step, OpenMiniBar, OpenSearch };

    static constexpr int startInterval = 2600;
    static constexpr int millisecondsPerSpeedStep = 968;
    static constexpr int startFontPoints = 22;
    static constexpr int minFontPoints = 14;
    static constexpr int maxFontPoints = 44;
    static constexpr int fontPointsStep = 2;

    explicit BrowseSession(BankSource source = defaultSource(), QObject *parent = nullptr);
    ~BrowseSession() override;

    static BankSource defaultSource();

    const WordStore &store() const { return *store_; }
    bool hasBank() const;
    std::optional<Bank> loadedBank() const { return bank_; }
    bool autoBrowsing() const { return autoBrowse_; }
    // Of both step timers, the browsing window's and the bar's.
    int stepInterval() const { return stepInterval_; }
    int fontPoints() const { return fontPoints_; }
    bool wordsVisible() const { return wordsVisible_; }
    bool meaningVisible() const { return meaningVisible_; }
    // Whether the browsing window draws the reading's accent mark; on at start.
    bool accentsVisible() const { return accentsVisible_; }
    // The accent types of entry k of the loaded bank, the usual one first; empty where none is
    // known or the entry does not come from the built-in banks.
    std::span<const std::uint8_t> accents(int k) const;
    // For Chinese readers, in code page 936: the note on entry k where its characters mean
    // something else in Chinese, and the Chinese spelling of its written form where that
    // differs; empty where there is none, as for accents().
    std::string_view note(int k) const;
    std::string_view chineseSpelling(int k) const;
    // 0xRRGGBB once the learner has picked one; until then each line keeps its own colour.
    std::optional<std::uint32_t> wordColour() const { return wordColour_; }

    // Every mark of every bank; the session follows any change made to it.
    MarkBook &marks() { return marks_; }
    const MarkBook &marks() const { return marks_; }
    // Entry k of the loaded bank as a mark names it; nothing without a bank or such an entry.
    std::optional<WordOnShow> wordAt(int k) const;
    WordMark markAt(int k) const;
    WordMark markOf(const WordOnShow &word) const { return marks_.mark(word); }
    // The entries of the loaded bank marked not yet, in bank order.
    std::vector<int> notYetEntries() const;
    // Whether the steps skip the words marked known; off at start.
    bool studyMode() const { return studyMode_; }

    // True when a bank is loaded; otherwise announces refused() with the action's message.
    bool allows(Action action);

    // The browsing window became active: the first time only, level 4 is chosen.
    void activate();
    // Loads the bank from its first entry, also the bank already loaded. Does not rewrite the
    // bar's line, which keeps the old word until the next step.
    void loadBank(Bank bank);
    // By hand, in the browsing window or from the bar's menu: both windows follow. In the
    // study mode this step and the timers' pass over the words marked known; with every word
    // of the bank known they step as usual and say so, once.
    void stepForward();
    void stepBack();
    // The browsing window's auto-browse timer: only that window follows.
    void autoBrowseTick();
    // The bar's timer: the bar, then the browsing window.
    void barTick();
    // Entry k of the loaded bank, chosen in the search window: both windows show it, and
    // stepping goes on from there. Anything but an entry of the loaded bank changes nothing.
    void goToEntry(int k);

    // The auto-browse box changed. Without a bank it changes alone.
    void setAutoBrowse(bool on);
    // A mouse release on the auto-browse box: without a bank, the box is unticked, its timer
    // stopped and the refusal announced, in that order. With a bank, nothing.
    void refuseAutoBrowseWithoutBank();

    // Both timers step every position × 968 ms.
    void setSpeed(int position);
    void growFont();
    void shrinkFont();
    // Words: the headword and reading lines.
    void setWordsVisible(bool visible);
    void setMeaningVisible(bool visible);
    void setAccentsVisible(bool visible);
    void setWordColour(std::uint32_t rgb);

    // WordMark::None clears the word's mark.
    void markWord(const WordOnShow &word, WordMark mark);
    void setStudyMode(bool on);

signals:
    void bankLoaded(tangora::Bank bank);
    // The entry at the cursor and the counter, in the browsing window.
    void wordChanged();
    // The bar's line and its position hint.
    void barWordChanged();
    void refused(const QString &message);
    void autoBrowseChanged(bool on);
    void stepIntervalChanged(int milliseconds);
    void fontPointsChanged(int points);
    void wordsVisibleChanged(bool visible);
    void meaningVisibleChanged(bool visible);
    void accentsVisibleChanged(bool visible);
    void wordColourChanged(std::uint32_t rgb);
    // A mark changed, or all of them did: what shows a mark looks again.
    void marksChanged();
    void studyModeChanged(bool on);
    // Something the learner should know that is no refusal.
    void told(const QString &message);

private:
    // One step of the cursor, skipping the known words in the study mode. True when the study
    // mode found every word known for the first time since it last did.
    bool moveCursor(bool forward);
    // The marks of the loaded bank's entries, looked up once per change rather than per step.
    void readMarksOfBank();
    void tellAllKnown();
    // Where entry k of the loaded bank stands in its built-in bank; none for a bank from
    // another source, whose entries the tables beside the banks do not know.
    std::optional<std::size_t> builtInIndex(int k) const;

    BankSource source_;
    std::unique_ptr<WordStore> store_;
    std::optional<Bank> bank_;
    bool activated_ = false;
    bool autoBrowse_ = false;
    int stepInterval_ = startInterval;
    int fontPoints_ = startFontPoints;
    bool wordsVisible_ = true;
    bool meaningVisible_ = true;
    bool accentsVisible_ = true;
    std::optional<std::uint32_t> wordColour_;
    MarkBook marks_;
    std::vector<WordMark> entryMarks_; // by entry, from 1
    int knownCount_ = 0;
    bool studyMode_ = false;
    bool toldAllKnown_ = false;
};

} // namespace tangora
