/*
 * Hands out a bank's built-in table and writes entries into the store's slots, which count from 1:
 * entries[0] goes to slot 1.
 */
#include "vocab/banks/word_banks.h"

#include "vocab/banks/banks_data.h"
#include "vocab/words/word_store.h"

namespace tangora {

std::span<const BankEntry> bankEntries(Bank bank) { return data::entries(bank); }

int fillStore(WordStore &store, std::span<const BankEntry> entries)
{
    int k = 1;
    for (const BankEntry &e : entries) {
        store.setEntry(k++, e.headword, e.reading, e.meaning);
    }
    return int(entries.size());
}

} // namespace tangora
