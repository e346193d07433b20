#pragma once

#include "word_banks.h"

#include <span>

// Generated at build time from vocab/banks/ by tools/bankc.
namespace tangora::data {
std::span<const BankEntry> entries(int bankIndex);
}
