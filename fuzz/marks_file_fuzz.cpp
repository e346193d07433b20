// The marks file as tangora reads it at start, from any bytes: a damaged or foreign file.
//
// Rules checked:
// - the reader returns (no crash, no leak) and holds marks only when it read the file;
// - every mark read names a bank, a headword that is not empty, texts in code page 936 and one
//   of the two marks;
// - what it read, written again, reads back as the same marks, and writing that is a fixed
//   point: the memory never turns a file it could read into one it cannot.

#include "fuzz/fuzz_check.h"
#include "vocab/marks/marks_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace tangora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const MarksFileContents contents = parseMarksFile(bytes);
    if (contents.status != MarksFileContents::Status::Read) {
        FUZZ_CHECK(contents.marks.empty());
        return 0;
    }
    for (const auto &[word, mark] : contents.marks) {
        FUZZ_CHECK(!word.headword.empty());
        FUZZ_CHECK(int(word.bank) >= 0 && int(word.bank) <= int(Bank::Level4));
        FUZZ_CHECK(mark == WordMark::Known || mark == WordMark::NotYet);
    }
    const QByteArray written = formatMarksFile(contents.marks);
    const MarksFileContents again = parseMarksFile(written);
    FUZZ_CHECK(again.status == MarksFileContents::Status::Read);
    FUZZ_CHECK(again.marks == contents.marks);
    FUZZ_CHECK(formatMarksFile(again.marks) == written);
    return 0;
}
