#include "kana_drill.h"

#include <chrono>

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

// Drill numbers by row and column; 0 is an empty cell.
constexpr int basicRows[11][5] = {
    {1, 2, 3, 4, 5},       // a i u e o
    {6, 8, 10, 12, 14},    // ka
    {16, 18, 20, 22, 24},  // sa
    {26, 28, 30, 32, 34},  // ta
    {36, 37, 38, 39, 40},  // na
    {41, 44, 47, 50, 53},  // ha
    {56, 57, 58, 59, 60},  // ma
    {61, 0, 62, 0, 63},    // ya
    {64, 65, 66, 67, 68},  // ra
    {69, 0, 0, 0, 70},     // wa wo
    {71, 0, 0, 0, 0},      // n
};
constexpr int voicedRows[5][5] = {
    {7, 9, 11, 13, 15},    // ga
    {17, 19, 21, 23, 25},  // za
    {27, 29, 31, 33, 35},  // da
    {42, 45, 48, 51, 54},  // ba
    {43, 46, 49, 52, 55},  // pa
};
// clang-format on

void appendRows(std::vector<GridCell> &cells, const int (*rows)[5], int rowCount, int firstRow)
{
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (rows[row][column] != 0) {
                cells.push_back({firstRow + row, column, rows[row][column]});
            }
        }
    }
}

} // namespace

const std::array<KanaEntry, kanaCount> &kanaTable() { return table; }

const KanaEntry &kanaEntry(int number) { return table.at(std::size_t(number - 1)); }

QString kanaText(const KanaEntry &entry, Script script)
{
    return QString::fromUtf16(script == Script::Hiragana ? entry.hiragana : entry.katakana);
}

std::vector<GridCell> basicChartGrid()
{
    std::vector<GridCell> cells;
    appendRows(cells, basicRows, 11, 0);
    return cells;
}

std::vector<GridCell> voicedChartGrid()
{
    std::vector<GridCell> cells;
    appendRows(cells, voicedRows, 5, 0);
    return cells;
}

std::vector<GridCell> answerGrid()
{
    // The plain rows without ん, then the voiced rows, then ん on a row of its own.
    std::vector<GridCell> cells;
    appendRows(cells, basicRows, 10, 0);
    appendRows(cells, voicedRows, 5, 10);
    cells.push_back({15, 0, 71});
    return cells;
}

KanaDrill::KanaDrill(SeedSource seeds) : seeds_(std::move(seeds)) {}

std::uint64_t KanaDrill::clockSeed()
{
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

void KanaDrill::next()
{
    random_.seed(seeds_());
    std::uniform_int_distribution<int> draw(1, kanaCount);
    current_ = draw(random_);
    seconds_ = 0;
}

} // namespace pelomi
