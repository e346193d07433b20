#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace pelomi {

// One kana of the drill: its drill number, both scripts and the clip that both play.
// The three always travel together so that they cannot drift apart.
struct KanaEntry {
    int number;
    const char16_t *hiragana;
    const char16_t *katakana;
    const char *clip;
};

enum class Script { Hiragana, Katakana };

inline constexpr int kanaCount = 71;

// The 71 kana in the order of their character codes (voiced kana right after their plain
// kana), numbered from 1.
const std::array<KanaEntry, kanaCount> &kanaTable();
// The entry of a drill number from 1 to 71.
const KanaEntry &kanaEntry(int number);
QString kanaText(const KanaEntry &entry, Script script);

// A place in one of the grids of five columns: the chart grids and the grid of answers.
struct GridCell {
    int row;
    int column;
    int number; // drill number of the kana shown there
};

inline constexpr int gridColumnX[5] = {8, 48, 88, 128, 168};
inline int gridRowY(int row) { return 16 + 24 * row; }

std::vector<GridCell> basicChartGrid();  // the plain syllables, eleven rows
std::vector<GridCell> voicedChartGrid(); // the voiced and semi-voiced syllables, five rows
std::vector<GridCell> answerGrid();      // the drill's answers, sixteen rows

// The rules of one recognition drill: which kana is asked, and the seconds counter.
// Knows nothing of windows; the chart window shows what it holds.
class KanaDrill {
public:
    using SeedSource = std::function<std::uint64_t()>;

    // The seed source is asked before every draw; by default it is the clock.
    explicit KanaDrill(SeedSource seeds = clockSeed);

    static std::uint64_t clockSeed();

    // A new item: reseeds, draws one of the 71 kana uniformly (the one on show may come
    // again) and sets the counter to 0.
    void next();

    int current() const { return current_; } // drill number on show, 0 before the first
    bool isRight(int answerNumber) const { return answerNumber == current_; }

    int seconds() const { return seconds_; }
    int tick() { return ++seconds_; } // one second has passed
    // The counter turns red once the learner has taken longer than 8 seconds.
    static bool isLate(int seconds) { return seconds > 8; }

private:
    SeedSource seeds_;
    std::mt19937_64 random_;
    int current_ = 0;
    int seconds_ = 0;
};

} // namespace pelomi
