// Code page 936 matching: tangora::gbkContains and tangora::searchStore on arbitrary bytes.
//
// Input: one byte giving the needle's length (mod 32), the needle, then the fields separated
// by tabs, three to an entry (headword, reading, meaning), at most 16 entries.
//
// Rules checked:
// - gbkContains is true exactly when the needle's bytes stand in the field starting on a
//   character boundary (boundaries found by walking the field from its start, a lead byte
//   taking the byte after it along); an empty needle matches nothing;
// - for field and needle that are whole code page 936 text (they decode and encode back to
//   the same bytes), that is the same as the decoded field containing the decoded needle;
// - searchStore lists, in bank order and once each, exactly the entries one of whose three
//   fields holds the needle, and its column widths are the longest texts of those entries.

#include "common/text/gbk_text.h"
#include "fuzz/fuzz_check.h"
#include "vocab/words/word_search.h"
#include "vocab/words/word_store.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Where the needle starts on a character boundary of the field, or npos.
size_t matchOnBoundary(std::string_view field, std::string_view needle)
{
    size_t at = 0;
    while (at < field.size()) {
        if (field.substr(at, needle.size()) == needle) {
            return at;
        }
        const bool lead = orv::isGbkLeadByte(static_cast<unsigned char>(field[at]));
        at += (lead && at + 1 < field.size()) ? 2 : 1;
    }
    return std::string_view::npos;
}

bool isWholeText(std::string_view bytes, QString &decoded)
{
    decoded = orv::fromGbk(bytes);
    const auto again = orv::toGbkStrict(decoded);
    return again && std::string_view(again->constData(), size_t(again->size())) == bytes;
}

bool contains(std::string_view field, std::string_view needle)
{
    if (needle.empty()) {
        return false;
    }
    const size_t at = matchOnBoundary(field, needle);
    if (at != std::string_view::npos) {
        FUZZ_CHECK(field.substr(at, needle.size()) == needle);
    }
    const bool found = tangora::gbkContains(field, needle);
    FUZZ_CHECK(found == (at != std::string_view::npos));

    QString decodedField;
    QString decodedNeedle;
    if (isWholeText(field, decodedField) && isWholeText(needle, decodedNeedle)) {
        FUZZ_CHECK(found == decodedField.contains(decodedNeedle));
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const size_t needleLength = std::min<size_t>(data[0] % 32, size - 1);
    const std::string_view needle = input.substr(1, needleLength);
    std::vector<std::string_view> fields;
    std::string_view rest = input.substr(1 + needleLength);
    while (fields.size() < 48) {
        const size_t tab = rest.find('\t');
        fields.push_back(rest.substr(0, tab));
        if (tab == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(tab + 1);
    }
    fields.resize((fields.size() + 2) / 3 * 3);

    // The store is large; one serves every run, cleared after use.
    static const auto store = std::make_unique<tangora::WordStore>();
    const int count = int(fields.size() / 3);
    for (int k = 1; k <= count; ++k) {
        const size_t first = size_t(3 * k - 3);
        store->setEntry(k, fields[first], fields[first + 1], fields[first + 2]);
    }
    store->setCursor(1);
    store->setWordCount(count);

    tangora::SearchResult expected;
    for (int k = 1; k <= count; ++k) {
        const std::string_view headword = store->headword(k);
        const std::string_view reading = store->reading(k);
        const std::string_view meaning = store->meaning(k);
        // Every field is checked on its own, not only until the first match.
        const bool h = contains(headword, needle);
        const bool r = contains(reading, needle);
        const bool m = contains(meaning, needle);
        if (h || r || m) {
            expected.entries.push_back(k);
            const std::string_view second = reading.empty() ? headword : reading;
            expected.longest[0] = std::max(expected.longest[0], int(headword.size()));
            expected.longest[1] = std::max(expected.longest[1], int(second.size()));
            expected.longest[2] = std::max(expected.longest[2], int(meaning.size()));
        }
    }
    const tangora::SearchResult result = tangora::searchStore(*store, needle);
    FUZZ_CHECK(result.entries == expected.entries);
    FUZZ_CHECK(result.longest == expected.longest);

    for (int k = 1; k <= count; ++k) {
        store->setEntry(k, {}, {}, {});
    }
    store->setWordCount(0);
    return 0;
}
