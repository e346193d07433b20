#pragma once

#include <string>
#include <string_view>

namespace tangora {

// What follows each part of the bar's line.
inline constexpr std::string_view barLineGap = "   ";

// The mini bar's one line, in code page 936: a blank, the headword and three blanks, then the
// reading and three blanks when there is a reading, then the meaning and three blanks.
std::string barLine(std::string_view headword, std::string_view reading, std::string_view meaning);

} // namespace tangora
