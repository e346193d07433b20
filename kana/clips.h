#pragma once

#include <QString>

namespace pelomi {

// Where the clips are built in (see kana/CMakeLists.txt): the kana's, and the window's own
// signals apart from them. They are built into the sound helper, which plays them, and into
// the tests that check them; the chart window knows them by name only.
QString clipDirectory();
QString signalDirectory();

// The three short tones of a wrong drill answer, a clip of the signal directory.
inline constexpr char wrongAnswerClip[] = "WRONG";

} // namespace pelomi
