#pragma once

#include <QString>

#include <array>

namespace pelomi {

enum class Script { Hiragana, Katakana };

// One kana of the drill: its drill number, both scripts and the clip that both play.
// The three always travel together so that they cannot drift apart.
struct KanaEntry {
    int number;
    const char16_t *hiragana;
    const char16_t *katakana;
    const char *clip;
};

inline constexpr int kanaCount = 71;

// The 71 kana in the order of their character codes (voiced kana right after their plain
// kana), numbered from 1.
const std::array<KanaEntry, kanaCount> &kanaTable();
// The entry of a drill number from 1 to 71.
const KanaEntry &kanaEntry(int number);
QString kanaText(const KanaEntry &entry, Script script);

} // namespace pelomi
