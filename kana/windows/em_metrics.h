#pragma once

#include <QFont>

namespace pelomi {

// The window's sizes were made for CJK faces without leading, whose lines are exactly one em
// (the pixel size) high. The installed faces have taller lines, so every label here lays its
// text out on lines one em apart, with the glyphs centred in that em.

int emHeight(const QFont &font);
// The baseline's distance from the top of an em-high line.
qreal emBaseline(const QFont &font);

} // namespace pelomi
