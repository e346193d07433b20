/*
 * A path that starts with a colon names a directory in the Qt resources compiled into the binary.
 */
#include "kana/clips/clips.h"

namespace pelomi {

QString clipDirectory() { return QStringLiteral(":/sounds"); }

QString signalDirectory() { return QStringLiteral(":/signals"); }

} // namespace pelomi
