/*
 * Keeps the fixed facts of the banks in one constexpr table, read whole or one bank at a time. The
 * enum value is the row index, so a lookup needs no search, and a compile-time check holds the two
 * orders together.
 */
#include "vocab/words/bank_table.h"

#include <array>

namespace tangora {
namespace {

constexpr std::array<BankFacts, 5> banks{{
    {Bank::Level1, "L1.tsv", 8774, false, "国际日语能力考试 1 级单词", "OPBJD1", "日语 1 级词",
     "N11"},
    {Bank::Level2Supplement, "S.tsv", 4205, true, "日语能力考试 2 级补充单词", "OPBGJ1",
     "日语 2 级补充词", "N21"},
    {Bank::Level2, "L2.tsv", 2331, false, "国际日语能力考试 2 级单词", "OPBGJ2", "日语 2 级词",
     "N22"},
    {Bank::Level3, "L3.tsv", 554, false, "国际日语能力考试 3 级单词", "OPBGJ3", "日语 3 级词",
     "N31"},
    {Bank::Level4, "L4.tsv", 731, false, "国际日语能力考试 4 级单词", "OPBGJ4", "日语 4 级词",
     "N41"},
}};

// Looked up by position: keep the rows in the order of the enum.
constexpr bool rowsInEnumOrder()
{
    for (size_t i = 0; i < banks.size(); ++i) {
        if (int(banks[i].bank) != int(i)) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInEnumOrder());

} // namespace

std::span<const BankFacts> bankTable() { return banks; }

// The index is not checked: Bank::Level3 has the value 3 and reads the fourth row.
const BankFacts &bankFacts(Bank bank) { return banks[size_t(bank)]; }

} // namespace tangora
