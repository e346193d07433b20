/*
 * Hands out the built-in tables of entries and copies one into the word store, whose slots count
 * from 1.
 */
#include "word_banks.h"

#include "banks_data.h"
#include "word_store.h"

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
