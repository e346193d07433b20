/*
 * Finds entries by the bytes of their fields and measures the grid columns for them. searchStore
 * collects the matching entry numbers itself, while listEntries takes them from the caller; both
 * widen the columns through the same helper, so their results have the same form.
 */
#include "vocab/words/word_search.h"

#include "common/text/gbk_text.h"
#include "vocab/words/word_store.h"

#include <algorithm>

namespace tangora {

bool gbkContains(std::string_view field, std::string_view needle)
{
    if (needle.empty() || needle.size() > field.size()) {
        return false;
    }
    size_t boundary = 0; // always the start of a character, at or before pos
    // The search resumes one byte on, not a needle's length on, because a real match may overlap a
    // rejected one.
    for (size_t pos = field.find(needle); pos != std::string_view::npos;
         pos = field.find(needle, pos + 1)) {
        // The boundary carries over between candidates, so the field is walked only once. In a
        // field of two two-byte characters, a find at 1 moves it from 0 to 2, past the find, which
        // is rejected; a find at 2 is then accepted.
        while (boundary < pos) {
            const bool lead = orv::isGbkLeadByte(static_cast<unsigned char>(field[boundary]));
            // A lead byte that ends the field counts as one byte, which keeps the boundary within
            // the field.
            boundary += (lead && boundary + 1 < field.size()) ? 2 : 1;
        }
        if (boundary == pos) {
            return true;
        }
    }
    return false;
}

namespace {

void widenColumns(SearchResult &result, const WordStore &store, int k)
{
    const std::string_view headword = store.headword(k);
    const std::string_view reading = store.reading(k);
    const std::string_view second = reading.empty() ? headword : reading;
    result.longest[0] = std::max(result.longest[0], int(headword.size()));
    result.longest[1] = std::max(result.longest[1], int(second.size()));
    result.longest[2] = std::max(result.longest[2], int(store.meaning(k).size()));
}

} // namespace

SearchResult searchStore(const WordStore &store, std::string_view needle)
{
    SearchResult result;
    if (needle.empty()) {
        return result;
    }
    const int count = store.wordCount();
    for (int k = 1; k <= count; ++k) {
        const std::string_view headword = store.headword(k);
        const std::string_view reading = store.reading(k);
        const std::string_view meaning = store.meaning(k);
        if (!gbkContains(headword, needle) && !gbkContains(reading, needle) &&
            !gbkContains(meaning, needle)) {
            continue;
        }
        result.entries.push_back(k);
        widenColumns(result, store, k);
    }
    return result;
}

SearchResult listEntries(const WordStore &store, std::vector<int> entries)
{
    SearchResult result;
    // Order and duplicates stay as given, and the numbers are used as slots without a check here.
    result.entries = std::move(entries);
    for (const int k : result.entries) {
        widenColumns(result, store, k);
    }
    return result;
}

} // namespace tangora
