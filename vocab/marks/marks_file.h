#pragma once

#include "vocab/marks/mark_book.h"

#include <QByteArray>
#include <QByteArrayView>

namespace tangora {

// The marks file's contents: a JSON object in UTF-8 with the format's version and one record
// per marked word, its bank named by the bank's data file ("L4"), its two texts and its mark:
//
//   {"version": 1, "marks": [{"bank": "L4", "headword": "会う", "reading": "あう",
//                             "mark": "known"}, ...]}
//
// The reader takes nothing on trust: anything but what the writer makes is unreadable.
struct MarksFileContents {
    enum class Status {
        Read,
        Unreadable, // not the format: cut short, damaged, or not a marks file at all
        Newer,      // a later version of the format, which this program cannot know
    };
    Status status = Status::Unreadable;
    MarkBook::Marks marks;
};

inline constexpr int marksFileVersion = 1;
// Far above what every word of every bank marked takes (some 2 MB): anything larger is no file
// of ours, and is not read into memory.
inline constexpr qint64 marksFileMaxBytes = 16 * 1024 * 1024;

MarksFileContents parseMarksFile(QByteArrayView bytes);
QByteArray formatMarksFile(const MarkBook::Marks &marks);

} // namespace tangora
