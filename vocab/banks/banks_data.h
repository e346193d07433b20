#pragma once

#include "vocab/words/bank_table.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Generated at build time from vocab/banks/ by tools/bankc.
namespace tangora::data {
std::span<const BankEntry> entries(Bank bank);

// The pitch accent types of entry `index` of `bank` (the mora after which the pitch falls, 0 for
// none), the usual one first; empty where the accent is not known or `index` is out of range.
std::span<const std::uint8_t> accents(Bank bank, std::size_t index);

// For Chinese readers, in code page 936 like the entries' texts: the note on entry `index` of
// `bank` where its characters, in their simplified Chinese form, mean something else in
// Chinese, and the Chinese spelling of its written form where that differs from it. Empty where
// there is none or `index` is out of range.
std::string_view note(Bank bank, std::size_t index);
std::string_view chineseSpelling(Bank bank, std::size_t index);
} // namespace tangora::data
