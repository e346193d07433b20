#pragma once

#include <vector>

namespace pelomi {

// A place in one of the grids of five columns: the chart grids and the grid of answers.
struct GridCell {
    int row;
    int column;
    int number; // drill number of the kana shown there
};

// Where a cell's label stands in its group box, in pixels.
inline constexpr int gridColumnX[5] = {8, 48, 88, 128, 168};
inline int gridRowY(int row) { return 16 + 24 * row; }

std::vector<GridCell> basicChartGrid();  // the plain syllables, eleven rows
std::vector<GridCell> voicedChartGrid(); // the voiced and semi-voiced syllables, five rows
std::vector<GridCell> answerGrid();      // the drill's answers, sixteen rows

} // namespace pelomi
