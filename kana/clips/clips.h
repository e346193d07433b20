#pragma once

#include "common/sound/pcm_clip.h"

#include <QString>

namespace pelomi {

// Where the clips are built in (see kana/CMakeLists.txt): the kana's, and the window's own
// signals apart from them, built into pelomi; the chart window knows them by name only.
QString clipDirectory();
QString signalDirectory();

// What every clip and signal is played as: 22 050 frames a second, mono, 16-bit.
inline constexpr orv::PcmFormat clipFormat{22050, 1, 2};

// The three short tones of a wrong drill answer, a clip of the signal directory.
inline constexpr char wrongAnswerClip[] = "WRONG";

} // namespace pelomi
