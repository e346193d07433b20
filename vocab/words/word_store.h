#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tangora {

// The loaded word bank and the position of the word on show: a table of entries of code
// page 936 texts (headword, reading, meaning) indexed from 1, a cursor and a word count. Slots
// hold views of the built-in bank data, which lives as long as the program; an empty view is
// an empty slot.
class WordStore {
public:
    static constexpr int capacity = 16999;

    WordStore();

    std::string_view headword(int k) const { return view(entries_[k].headword); }
    std::string_view reading(int k) const { return view(entries_[k].reading); }
    std::string_view meaning(int k) const { return view(entries_[k].meaning); }
    // The middle word line: the reading, or the headword when the reading is empty.
    std::string_view readingOrHeadword(int k) const
    {
        const Entry &entry = entries_[k];
        return view(entry.reading.size != 0 ? entry.reading : entry.headword);
    }

    void setEntry(int k, std::string_view headword, std::string_view reading,
                  std::string_view meaning)
    {
        entries_[k] = {text(headword), text(reading), text(meaning)};
    }

    std::int32_t cursor() const { return cursor_; }
    std::int32_t wordCount() const { return wordCount_; }
    bool isEmpty() const { return wordCount_ == 0; }
    void setCursor(std::int32_t cursor) { cursor_ = cursor; }
    void setWordCount(std::int32_t count) { wordCount_ = count; }

    // Forward from the last entry wraps to entry 1.
    void nextWord() { cursor_ = cursor_ < wordCount_ ? cursor_ + 1 : 1; }
    // Back from entry 1 wraps to the last entry. Needs a loaded bank.
    void previousWord() { cursor_ = cursor_ > 1 ? cursor_ - 1 : wordCount_; }

    // "cursor/count", as the counter and the bar's hint show it.
    std::string position() const;

private:
    // Plain pointer and length, so that an all-zero slot is an empty text.
    struct Text {
        const char *data;
        std::size_t size;
    };
    struct Entry {
        Text headword;
        Text reading;
        Text meaning;
    };
    struct FreeEntries {
        void operator()(Entry *entries) const;
    };

    static std::string_view view(Text text) { return {text.data, text.size}; }
    static Text text(std::string_view view) { return {view.data(), view.size()}; }

    // 800 KB that the system hands over zeroed (calloc): a page takes memory only once an
    // entry on it is written, so a store with no bank yet, as at start-up, costs next to
    // nothing, and the small banks never touch the far end.
    std::unique_ptr<Entry[], FreeEntries> entries_;
    std::int32_t cursor_ = 0;
    std::int32_t wordCount_ = 0;
};

} // namespace tangora
