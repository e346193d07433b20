#pragma once

#include <QString>

namespace orv {

// The file that a helper of files may play for a line of its input: the line must be the
// absolute path of a .wav file that lies directly in the folder the helper was given, reached
// without a link out of it, and no larger than a spoken word could be. Its canonical path, or
// empty when the line names anything else.
QString soundFileIn(const QString &line, const QString &folder);

} // namespace orv
