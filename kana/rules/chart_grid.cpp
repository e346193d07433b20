#include "kana/rules/chart_grid.h"

namespace pelomi {

namespace {

// Drill numbers by row and column; 0 is an empty cell.
// clang-format off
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

} // namespace pelomi
