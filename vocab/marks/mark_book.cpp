/*
 * Finds and changes marks in a map keyed by bank, headword and reading, and signals a change once
 * the map holds it.
 */
#include "vocab/marks/mark_book.h"

#include <iterator>

namespace tangora {

MarkBook::MarkBook(QObject *parent) : QObject(parent) {}

WordMark MarkBook::mark(const WordOnShow &word) const
{
    // Spares building two strings for each lookup while nothing is marked.
    if (marks_.empty()) {
        return WordMark::None;
    }
    const auto found =
        marks_.find({word.bank, std::string(word.headword), std::string(word.reading)});
    return found == marks_.end() ? WordMark::None : found->second;
}

void MarkBook::setMark(const WordOnShow &word, WordMark mark)
{
    MarkedWord key{word.bank, std::string(word.headword), std::string(word.reading)};
    const auto found = marks_.find(key);
    if (mark == WordMark::None) {
        if (found == marks_.end()) {
            return;
        }
        marks_.erase(found);
    } else if (found == marks_.end()) {
        marks_.emplace(std::move(key), mark);
    } else if (found->second == mark) {
        return;
    } else {
        found->second = mark;
    }
    emit markChanged();
}

void MarkBook::replace(Marks marks)
{
    // Keeps a missing entry the only form of no mark, on which isEmpty() relies.
    std::erase_if(marks, [](const auto &entry) { return entry.second == WordMark::None; });
    marks_ = std::move(marks);
    emit replaced();
}

} // namespace tangora
