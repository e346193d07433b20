#pragma once

#include "vocab/words/bank_table.h"

#include <QObject>

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tangora {

// What the learner said of a word: known (熟), not yet (生), or nothing.
enum class WordMark : std::uint8_t { None, Known, NotYet };

// A word as a mark names it: its bank and its two texts in code page 936, so a mark survives a
// change of the bank's order and a corrected entry loses only its own mark.
struct MarkedWord {
    Bank bank;
    std::string headword;
    std::string reading;

    auto operator<=>(const MarkedWord &) const = default;
};

// A word on show, viewed in the bank data it comes from.
struct WordOnShow {
    Bank bank;
    std::string_view headword;
    std::string_view reading;
};

// Every mark the learner has made, of all banks. Words without a mark are not held.
class MarkBook : public QObject {
    Q_OBJECT
public:
    using Marks = std::map<MarkedWord, WordMark>;

    explicit MarkBook(QObject *parent = nullptr);

    WordMark mark(const WordOnShow &word) const;
    // WordMark::None clears the mark. Announces markChanged() only when the mark changes.
    void setMark(const WordOnShow &word, WordMark mark);
    const Marks &all() const { return marks_; }
    bool isEmpty() const { return marks_.empty(); }
    // All marks at once, as from a file; WordMark::None entries are dropped.
    void replace(Marks marks);

signals:
    void markChanged();
    void replaced();

private:
    Marks marks_;
};

} // namespace tangora
