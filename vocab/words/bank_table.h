#pragma once

#include <span>
#include <string_view>

namespace tangora {

// The five built-in banks, in the order of the bar's level menu.
enum class Bank : int { Level1, Level2Supplement, Level2, Level3, Level4 };

// One entry of a bank: three code page 936 texts. The reading may be empty.
struct BankEntry {
    std::string_view headword;
    std::string_view reading;
    std::string_view meaning;
};

// What is fixed about a bank, for the bank compiler, the windows and the tests alike. Texts are
// UTF-8; the names are the objectNames of the controls that choose the bank.
struct BankFacts {
    Bank bank;
    const char *file;         // its readable data in vocab/banks/
    int size;                 // entries
    bool kanaFirst;           // kana as headword, the written form (or nothing) as reading
    const char *radioCaption; // the browsing window's level radio button
    const char *radioName;
    const char *menuCaption; // the mini bar's level menu item
    const char *menuName;
};

// Every bank, in level-menu order.
std::span<const BankFacts> bankTable();
const BankFacts &bankFacts(Bank bank);

} // namespace tangora
