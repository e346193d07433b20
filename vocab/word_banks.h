#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tangora {

class WordStore;

// The five built-in banks, in the order of the level menu (level index 0 to 4).
enum class Bank : int { Level1 = 0, Level2Supplement = 1, Level2 = 2, Level3 = 3, Level4 = 4 };

inline constexpr std::array<Bank, 5> allBanks{Bank::Level1, Bank::Level2Supplement, Bank::Level2,
                                              Bank::Level3, Bank::Level4};

// One entry of a bank: three code page 936 texts. The reading may be empty.
struct BankEntry {
    std::string_view headword;
    std::string_view reading;
    std::string_view meaning;
};

// A bank's entries, in browsing order. The data is built into the program.
std::span<const BankEntry> bankEntries(Bank bank);

inline int bankSize(Bank bank) { return int(bankEntries(bank).size()); }

// Writes entries 1..N of the bank into slots 1..N of the store; every slot in that range is
// overwritten, readings included. Cursor and word count are left to the caller.
int fillStore(WordStore &store, Bank bank);

} // namespace tangora
