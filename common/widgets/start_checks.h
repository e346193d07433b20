#pragma once

#include <QString>

namespace orv {

// Refuses to start where Qt cannot decode code page 936 (see textCodecWorks): says why in a
// message box titled title and on standard error, and returns true; the program then ends.
// codecName is for tests.
bool refuseStartWithoutTextCodec(const QString &title, const char *codecName = "GBK");

} // namespace orv
