/*
 * Runs the browsing of one bank at a time. A load fills the store, sets the cursor and reads the
 * marks; a step moves the cursor, past known words in the study mode, and then signals tell the
 * windows to redraw. The marks of the loaded entries and the count of known ones are cached here
 * and reread after each load and each change in the mark book, so stepping needs no lookup there.
 */
#include "vocab/browsing/browse_session.h"

#include "vocab/banks/banks_data.h"
#include "vocab/banks/word_banks.h"
#include "vocab/words/word_store.h"

#include <utility>

namespace tangora {
namespace {

QString refusal(BrowseSession::Action action)
{
    switch (action) {
    case BrowseSession::Action::Step:
        return QStringLiteral("请选择词库后再进行操作。");
    case BrowseSession::Action::OpenMiniBar:
        return QStringLiteral("请选择词库后再进行小窗口浏览。");
    case BrowseSession::Action::OpenSearch:
        return QStringLiteral("请选择词库后再进行查询。");
    }
    // The switch has no default, so a compiler can warn when an action is added without a message.
    return {};
}

const QString allKnownMessage = QStringLiteral("本词库的单词都已标为熟词，照常逐个浏览。");

} // namespace

BrowseSession::BrowseSession(BankSource source, QObject *parent)
    : QObject(parent), source_(std::move(source)), store_(std::make_unique<WordStore>())
{
    for (auto signal : {&MarkBook::markChanged, &MarkBook::replaced}) {
        // The cache is reread first, so whoever answers marksChanged() already gets the new marks
        // from markAt() and notYetEntries().
        connect(&marks_, signal, this, [this] {
            readMarksOfBank();
            emit marksChanged();
        });
    }
}

// Defined here because the header only declares WordStore, and unique_ptr needs the whole type to
// delete it.
BrowseSession::~BrowseSession() = default;

BrowseSession::BankSource BrowseSession::defaultSource() { return bankEntries; }

bool BrowseSession::hasBank() const { return !store_->isEmpty(); }

bool BrowseSession::allows(Action action)
{
    if (hasBank()) {
        return true;
    }
    emit refused(refusal(action));
    return false;
}

void BrowseSession::activate()
{
    if (activated_) {
        return;
    }
    // Set before loading, so an activation arriving while bankLoaded() is handled returns at once.
    activated_ = true;
    // Chooses level 4 as its radio button would: the level already chosen is not reloaded.
    if (bank_ != Bank::Level4) {
        loadBank(Bank::Level4);
    }
}

void BrowseSession::loadBank(Bank bank)
{
    // The word count and bank_ must be set before readMarksOfBank(), which sizes its cache by the
    // one and looks marks up under the other.
    const int count = fillStore(*store_, source_(bank));
    store_->setCursor(1);
    store_->setWordCount(count);
    bank_ = bank;
    toldAllKnown_ = false;
    readMarksOfBank();
    // The study mode starts a bank at its first word not known.
    if (studyMode_ && knownCount_ < count && markAt(1) == WordMark::Known) {
        // One step and the skipping after it are enough: with entries 1 and 2 known and 3 not, the
        // bank opens on 3. The test of knownCount_ above keeps a wholly known bank on entry 1 and
        // leaves its message for the first real step.
        moveCursor(true);
    }
    emit bankLoaded(bank);
    emit wordChanged();
}

bool BrowseSession::moveCursor(bool forward)
{
    const auto stepOnce = [this, forward] {
        if (forward) {
            store_->nextWord();
        } else {
            store_->previousWord();
        }
    };
    // The first step is unconditional; only then are known words passed over. With 2 and 3 known,
    // going forward from 1 lands on 4.
    stepOnce();
    if (!studyMode_ || knownCount_ == 0) {
        return false;
    }
    if (knownCount_ >= store_->wordCount()) {
        // exchange() returns the old flag, so this is true the first time and false until the flag
        // is reset.
        return !std::exchange(toldAllKnown_, true);
    }
    // Ends: some entry is not known.
    while (markAt(store_->cursor()) == WordMark::Known) {
        stepOnce();
    }
    return false;
}

void BrowseSession::tellAllKnown() { emit told(allKnownMessage); }

void BrowseSession::stepForward()
{
    if (!allows(Action::Step)) {
        return;
    }
    const bool allKnown = moveCursor(true);
    emit wordChanged();
    emit barWordChanged();
    // Told last, when both windows have been told of the new word.
    if (allKnown) {
        tellAllKnown();
    }
}

void BrowseSession::stepBack()
{
    if (!allows(Action::Step)) {
        return;
    }
    const bool allKnown = moveCursor(false);
    emit wordChanged();
    emit barWordChanged();
    if (allKnown) {
        tellAllKnown();
    }
}

void BrowseSession::autoBrowseTick()
{
    if (!hasBank()) {
        return;
    }
    // The cursor is shared with the bar, so the bar's next step goes on from here although its
    // line is not redrawn now.
    const bool allKnown = moveCursor(true);
    emit wordChanged();
    if (allKnown) {
        tellAllKnown();
    }
}

void BrowseSession::barTick()
{
    if (!hasBank()) {
        return;
    }
    const bool allKnown = moveCursor(true);
    emit barWordChanged();
    emit wordChanged();
    if (allKnown) {
        tellAllKnown();
    }
}

void BrowseSession::goToEntry(int k)
{
    if (k < 1 || k > store_->wordCount()) {
        return;
    }
    // Sets the cursor directly, so a known word can be shown even in the study mode.
    store_->setCursor(k);
    emit wordChanged();
    emit barWordChanged();
}

void BrowseSession::setAutoBrowse(bool on)
{
    if (!hasBank()) {
        return;
    }
    autoBrowse_ = on;
    emit autoBrowseChanged(on);
}

void BrowseSession::refuseAutoBrowseWithoutBank()
{
    if (hasBank()) {
        return;
    }
    autoBrowse_ = false;
    // Sent without comparing with the old value: setAutoBrowse() ignores a tick made without a
    // bank, so the flag may already be false while the box is ticked.
    emit autoBrowseChanged(false);
    emit refused(refusal(Action::Step));
}

void BrowseSession::setSpeed(int position)
{
    // Position 3 gives 2904 ms. The starting 2600 ms is no multiple of the step, so no position
    // brings it back.
    stepInterval_ = position * millisecondsPerSpeedStep;
    emit stepIntervalChanged(stepInterval_);
}

void BrowseSession::growFont()
{
    // Start, step and limits are all even, so the size lands exactly on a limit; there nothing
    // changes and no signal is sent.
    if (fontPoints_ < maxFontPoints) {
        fontPoints_ += fontPointsStep;
        emit fontPointsChanged(fontPoints_);
    }
}

void BrowseSession::shrinkFont()
{
    if (fontPoints_ > minFontPoints) {
        fontPoints_ -= fontPointsStep;
        emit fontPointsChanged(fontPoints_);
    }
}

std::optional<std::size_t> BrowseSession::builtInIndex(int k) const
{
    if (!bank_ || k < 1 || k > store_->wordCount()) {
        return std::nullopt;
    }
    // A bank from another source has entries of its own, which the tables do not know.
    const std::span<const BankEntry> builtIn = data::entries(*bank_);
    const auto index = std::size_t(k - 1);
    // Compares addresses, not texts: an entry of another source does not match even when its
    // headword reads the same.
    if (index >= builtIn.size() || builtIn[index].headword.data() != store_->headword(k).data()) {
        return std::nullopt;
    }
    return index;
}

std::span<const std::uint8_t> BrowseSession::accents(int k) const
{
    const std::optional<std::size_t> index = builtInIndex(k);
    // An index exists only when bank_ is set, so the dereference is valid.
    return index ? data::accents(*bank_, *index) : std::span<const std::uint8_t>();
}

std::string_view BrowseSession::note(int k) const
{
    const std::optional<std::size_t> index = builtInIndex(k);
    return index ? data::note(*bank_, *index) : std::string_view();
}

std::string_view BrowseSession::chineseSpelling(int k) const
{
    const std::optional<std::size_t> index = builtInIndex(k);
    return index ? data::chineseSpelling(*bank_, *index) : std::string_view();
}

void BrowseSession::setAccentsVisible(bool visible)
{
    if (visible != accentsVisible_) {
        accentsVisible_ = visible;
        emit accentsVisibleChanged(visible);
    }
}

void BrowseSession::setWordsVisible(bool visible)
{
    if (visible != wordsVisible_) {
        wordsVisible_ = visible;
        emit wordsVisibleChanged(visible);
    }
}

void BrowseSession::setMeaningVisible(bool visible)
{
    if (visible != meaningVisible_) {
        meaningVisible_ = visible;
        emit meaningVisibleChanged(visible);
    }
}

void BrowseSession::setWordColour(std::uint32_t rgb)
{
    // Keeps the low 24 bits, dropping any alpha: 0xFF336699 becomes 0x336699.
    wordColour_ = rgb & 0xFFFFFF;
    emit wordColourChanged(*wordColour_);
}

std::optional<WordOnShow> BrowseSession::wordAt(int k) const
{
    if (!bank_ || k < 1 || k > store_->wordCount()) {
        return std::nullopt;
    }
    return WordOnShow{*bank_, store_->headword(k), store_->reading(k)};
}

WordMark BrowseSession::markAt(int k) const
{
    // Slot 0 is unused, and before the first load the vector is empty, so either way the answer is
    // None.
    return k >= 1 && size_t(k) < entryMarks_.size() ? entryMarks_[size_t(k)] : WordMark::None;
}

std::vector<int> BrowseSession::notYetEntries() const
{
    std::vector<int> entries;
    for (size_t k = 1; k < entryMarks_.size(); ++k) {
        if (entryMarks_[k] == WordMark::NotYet) {
            entries.push_back(int(k));
        }
    }
    return entries;
}

// The cache is not touched here; it follows through markChanged().
void BrowseSession::markWord(const WordOnShow &word, WordMark mark) { marks_.setMark(word, mark); }

void BrowseSession::setStudyMode(bool on)
{
    if (on != studyMode_) {
        // The cursor stays where it is, so a known word on show remains until the next step.
        studyMode_ = on;
        toldAllKnown_ = false;
        emit studyModeChanged(on);
    }
}

void BrowseSession::readMarksOfBank()
{
    const int count = bank_ ? store_->wordCount() : 0;
    // One slot more than there are entries, so entry k sits at index k: 3 entries take 4 slots.
    entryMarks_.assign(size_t(count) + 1, WordMark::None);
    knownCount_ = 0;
    if (marks_.isEmpty()) {
        toldAllKnown_ = false;
        return;
    }
    for (int k = 1; k <= count; ++k) {
        const WordMark mark = marks_.mark({*bank_, store_->headword(k), store_->reading(k)});
        entryMarks_[size_t(k)] = mark;
        knownCount_ += mark == WordMark::Known ? 1 : 0;
    }
    // While all words stay known the flag is kept, so marking a word of another bank does not
    // repeat the message.
    if (knownCount_ < count) {
        toldAllKnown_ = false;
    }
}

} // namespace tangora
