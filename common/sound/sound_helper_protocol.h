#pragma once

// How a program and its sound helper talk. The program writes clip names to the helper's
// standard input, one a line. The helper writes one line to its standard output once it has an
// audio output to play on, and ends when it has none (or loses it) and when its input ends.
namespace orv::soundhelper {

inline constexpr char outputReport[] = "output";

// Exit codes beyond 0 (its input ended).
inline constexpr int exitNoOutput = 3;   // none to be found at start
inline constexpr int exitOutputLost = 4; // a clip was refused by the output it had

} // namespace orv::soundhelper
