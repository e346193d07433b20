#pragma once

#include <QString>

namespace tangora {

// Cuts the stretch [from, to) seconds out of a 16-bit mono PCM WAV file into a new one, brought
// to a peak of half full scale (never more than 4 times louder) with short fades at the cut
// edges, as pelomi's clips are. False when the input is not such a file, when the stretch is too
// short or too quiet to hold a spoken word (so that no broken result is kept as the word's
// sound), or when the output cannot be written.
bool cutSpeech(const QString &inPath, const QString &outPath, double from, double to);

} // namespace tangora
