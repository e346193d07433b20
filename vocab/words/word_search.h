#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace tangora {

class WordStore;

// True when the needle occurs in the field starting on a character boundary of code page
// 936: a match that would begin on the trailing byte of a two-byte character does not count.
// Byte-exact otherwise: no case, width or kana folding. An empty needle matches nothing.
bool gbkContains(std::string_view field, std::string_view needle);

// What a search of the loaded bank lists: the matching entries in bank order, and for each of
// the three grid columns the longest text put in it, in bytes.
struct SearchResult {
    std::vector<int> entries;
    std::array<int, 3> longest{0, 0, 0};
};

// Tests headword, then reading, then meaning of entries 1..word count; the first field that
// holds the needle lists the entry, once. Column 1 shows the headword where the reading is empty.
SearchResult searchStore(const WordStore &store, std::string_view needle);

// The given entries of the loaded bank, in the given order, as a search would list them.
SearchResult listEntries(const WordStore &store, std::vector<int> entries);

} // namespace tangora
