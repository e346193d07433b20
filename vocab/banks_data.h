#pragma once

#include "bank_table.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Generated at build time from vocab/banks/ by tools/bankc.
namespace tangora::data {
std::span<const BankEntry> entries(Bank bank);

// The pitch accent types of entry `index` of `bank` (the mora after which the pitch falls, 0 for
// none), the usual one first; empty where the accent is not known or `index` is out of range.
std::span<const std::uint8_t> accents(Bank bank, std::size_t index);
} // namespace tangora::data
