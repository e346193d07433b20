/*
 * Joins an entry's texts into one line, dropping an empty reading together with its gap.
 */
#include "vocab/words/bar_line.h"

namespace tangora {

std::string barLine(std::string_view headword, std::string_view reading, std::string_view meaning)
{
    constexpr std::string_view gap = barLineGap;
    std::string line;
    // An upper bound, so the appends never reallocate; an empty reading leaves one gap unused.
    line.reserve(1 + headword.size() + reading.size() + meaning.size() + 3 * gap.size());
    line += ' ';
    line += headword;
    line += gap;
    if (!reading.empty()) {
        line += reading;
        line += gap;
    }
    line += meaning;
    line += gap;
    return line;
}

} // namespace tangora
