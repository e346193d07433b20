#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tangora {

// The loaded word bank and the position of the word on show: three parallel tables of
// code page 936 texts indexed from 1, a cursor and a word count. Slots hold views of the
// built-in bank data, which lives as long as the program; an empty view is an empty slot.
class WordStore {
public:
    static constexpr int capacity = 16999;

    std::string_view headword(int k) const { return headwords_[k]; }
    std::string_view reading(int k) const { return readings_[k]; }
    std::string_view meaning(int k) const { return meanings_[k]; }
    // The middle word line: the reading, or the headword when the reading is empty.
    std::string_view readingOrHeadword(int k) const
    {
        return readings_[k].empty() ? headwords_[k] : readings_[k];
    }

    void setEntry(int k, std::string_view headword, std::string_view reading,
                  std::string_view meaning)
    {
        headwords_[k] = headword;
        readings_[k] = reading;
        meanings_[k] = meaning;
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
    std::array<std::string_view, capacity + 1> headwords_{};
    std::array<std::string_view, capacity + 1> readings_{};
    std::array<std::string_view, capacity + 1> meanings_{};
    std::int32_t cursor_ = 0;
    std::int32_t wordCount_ = 0;
};

} // namespace tangora
