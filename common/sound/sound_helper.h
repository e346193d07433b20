#pragma once

#include <QStringList>

namespace orv {

// The body of a sound helper process (see sound_helper_protocol.h): plays the clips of the
// directories named on its standard input until that input ends, and returns the exit code.
// Qt Multimedia connects to the sound server once per process and never again once that
// connection has failed; so the helper ends when it has no output, and the program starts a
// new one when it next wants a clip. Needs the application object.
int runSoundHelper(const QStringList &clipDirectories);

// The same for a helper of files: plays the WAV files of one folder, named on its input by their
// absolute paths (see sound_file.h). Lines naming anything else are ignored.
int runFileSoundHelper(const QString &folder);

} // namespace orv
