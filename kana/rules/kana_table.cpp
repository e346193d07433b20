/*
 * Holds the constant table of the 71 kana and the lookups on it. Number n stands at index n - 1,
 * and kanaEntry() relies on that, so the rows must stay in the order of their numbers without a
 * gap. The table is static, so the references given out stay valid for the whole run.
 */
#include "kana/rules/kana_table.h"

namespace pelomi {

namespace {

// clang-format off
constexpr std::array<KanaEntry, kanaCount> table{{
    {1, u"あ", u"ア", "A"},    {2, u"い", u"イ", "I"},    {3, u"う", u"ウ", "U"},
    {4, u"え", u"エ", "E"},    {5, u"お", u"オ", "O"},    {6, u"か", u"カ", "KA"},
    {7, u"が", u"ガ", "GA"},   {8, u"き", u"キ", "KI"},   {9, u"ぎ", u"ギ", "GI"},
    {10, u"く", u"ク", "KU"},  {11, u"ぐ", u"グ", "GU"},  {12, u"け", u"ケ", "KE"},
    {13, u"げ", u"ゲ", "GE"},  {14, u"こ", u"コ", "KO"},  {15, u"ご", u"ゴ", "GO"},
    {16, u"さ", u"サ", "SA"},  {17, u"ざ", u"ザ", "ZA"},  {18, u"し", u"シ", "SI"},
    {19, u"じ", u"ジ", "ZI"},  {20, u"す", u"ス", "SU"},  {21, u"ず", u"ズ", "ZU"},
    {22, u"せ", u"セ", "SE"},  {23, u"ぜ", u"ゼ", "ZE"},  {24, u"そ", u"ソ", "SO"},
    {25, u"ぞ", u"ゾ", "ZO"},  {26, u"た", u"タ", "TA"},  {27, u"だ", u"ダ", "DA"},
    {28, u"ち", u"チ", "TI"},  {29, u"ぢ", u"ヂ", "DI"},  {30, u"つ", u"ツ", "TU"},
    {31, u"づ", u"ヅ", "DU"},  {32, u"て", u"テ", "TE"},  {33, u"で", u"デ", "DE"},
    {34, u"と", u"ト", "TO"},  {35, u"ど", u"ド", "DO"},  {36, u"な", u"ナ", "NA"},
    {37, u"に", u"ニ", "NI"},  {38, u"ぬ", u"ヌ", "NU"},  {39, u"ね", u"ネ", "NE"},
    {40, u"の", u"ノ", "NO"},  {41, u"は", u"ハ", "HA"},  {42, u"ば", u"バ", "BA"},
    {43, u"ぱ", u"パ", "PA"},  {44, u"ひ", u"ヒ", "HI"},  {45, u"び", u"ビ", "BI"},
    {46, u"ぴ", u"ピ", "PI"},  {47, u"ふ", u"フ", "HU"},  {48, u"ぶ", u"ブ", "BU"},
    {49, u"ぷ", u"プ", "PU"},  {50, u"へ", u"ヘ", "HE"},  {51, u"べ", u"ベ", "BE"},
    {52, u"ぺ", u"ペ", "PE"},  {53, u"ほ", u"ホ", "HO"},  {54, u"ぼ", u"ボ", "BO"},
    {55, u"ぽ", u"ポ", "PO"},  {56, u"ま", u"マ", "MA"},  {57, u"み", u"ミ", "MI"},
    {58, u"む", u"ム", "MU"},  {59, u"め", u"メ", "ME"},  {60, u"も", u"モ", "MO"},
    {61, u"や", u"ヤ", "YA"},  {62, u"ゆ", u"ユ", "YU"},  {63, u"よ", u"ヨ", "YO"},
    {64, u"ら", u"ラ", "RA"},  {65, u"り", u"リ", "RI"},  {66, u"る", u"ル", "RU"},
    {67, u"れ", u"レ", "RE"},  {68, u"ろ", u"ロ", "RO"},  {69, u"わ", u"ワ", "WA"},
    {70, u"を", u"ヲ", "WO"},  {71, u"ん", u"ン", "NN"},
}};
// clang-format on

} // namespace

const std::array<KanaEntry, kanaCount> &kanaTable() { return table; }

// Number 1 is index 0 and number 71 is index 70. A number outside the range throws
// std::out_of_range: 72 is past the end, and 0 gives -1, which becomes a huge index once it is
// unsigned.
const KanaEntry &kanaEntry(int number) { return table.at(std::size_t(number - 1)); }

// The literals carry no length, so fromUtf16() reads up to their terminating zero. Any script
// other than Hiragana gives the katakana.
QString kanaText(const KanaEntry &entry, Script script)
{
    return QString::fromUtf16(script == Script::Hiragana ? entry.hiragana : entry.katakana);
}

} // namespace pelomi
