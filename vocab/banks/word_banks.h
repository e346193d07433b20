#pragma once

#include "vocab/words/bank_table.h"

#include <span>

namespace tangora {

class WordStore;

// A built-in bank's entries, in browsing order.
std::span<const BankEntry> bankEntries(Bank bank);

// Writes the entries into slots 1..N of the store; every slot in that range is overwritten,
// readings included, so nothing of a larger bank loaded before shows through. Returns N.
// Cursor and word count are left to the caller.
int fillStore(WordStore &store, std::span<const BankEntry> entries);

} // namespace tangora
