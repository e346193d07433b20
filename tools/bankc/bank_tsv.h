#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bankc {

// Called for a line whose number of tab-separated fields is not the one expected: its line
// number in the file (from 1; line 1 is the header) and how many fields it has.
using BadLine = std::function<void(int line, int fieldsFound)>;

// Splits the text of a bank file into rows of exactly `columns` fields. Line 1 is the header
// and is skipped; a line may end in "\r\n"; an empty last line (the file's final newline) is
// no row. A line with another number of fields is reported and still gives a row, cut or
// padded with empty fields to `columns`, so that later lines keep their numbers.
QList<QStringList> parseTsv(const QString &text, int columns, const BadLine &badLine);

} // namespace bankc
