#pragma once

#include "bank_table.h"

#include <span>

// Generated at build time from vocab/banks/ by tools/bankc.
namespace tangora::data {
std::span<const BankEntry> entries(Bank bank);
}
