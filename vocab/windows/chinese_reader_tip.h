#pragma once

#include <QString>

#include <string_view>

namespace tangora {

// A tooltip that adds, for Chinese readers, a word's note and the Chinese spelling of its
// written form (both in code page 936, either may be empty) below the tooltip's own line. The
// note and spelling are drawn in the face of the meanings, which holds their characters, at
// the size the search grid and the bar show meanings in; the tooltip is rich text then. A
// spelling the note names already is left out. With neither, the line is returned as it is.
QString chineseReaderTip(const QString &line, std::string_view note, std::string_view spelling);

} // namespace tangora
