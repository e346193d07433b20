// The bank compiler's TSV reader (tools/bankc/bank_tsv.h) on arbitrary bytes, and the text
// rules on every field it reads, as the compiler runs them.
//
// Input: the first byte chooses 2 columns (even) or 3 (odd); the rest is the file, UTF-8.
//
// Rules checked:
// - one row per line after the header, except an empty last line; every row has exactly the
//   asked number of fields, none holding a tab or a line break;
// - a line is reported, with its line number and field count, exactly when its field count
//   is not the asked one; line numbers rise;
// - a row that was not reported is its line, tabs between fields, without a final "\r";
// - rows written back out as a file (header, lines, final newline) read back the same with
//   nothing reported, whether lines end in "\n" or "\r\n".

#include "fuzz/fuzz_check.h"
#include "tools/bankc/bank_rules.h"
#include "tools/bankc/bank_tsv.h"

#include <vector>

namespace {

struct Report {
    int line;
    int found;
};

QString writeOut(const QList<QStringList> &rows, const QString &end)
{
    QString text = QStringLiteral("header") + end;
    for (const QStringList &row : rows) {
        text += row.join(u'\t') + end;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int columns = 2 + (data[0] & 1);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    std::vector<Report> reports;
    const QList<QStringList> rows = bankc::parseTsv(text, columns, [&](int line, int found) {
        reports.push_back({line, found});
    });

    const QStringList lines = text.split(u'\n');
    qsizetype expectedRows = lines.size() - 1;
    if (expectedRows > 0 && (lines.last().isEmpty() || lines.last() == QStringLiteral("\r"))) {
        --expectedRows;
    }
    FUZZ_CHECK(rows.size() == expectedRows);

    size_t next = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        FUZZ_CHECK(row.size() == columns);
        for (const QString &field : row) {
            FUZZ_CHECK(!field.contains(u'\t') && !field.contains(u'\n'));
        }
        QString line = lines[r + 1];
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        const int found = int(line.split(u'\t').size());
        const int lineNumber = int(r + 2);
        if (found != columns) {
            FUZZ_CHECK(next < reports.size());
            FUZZ_CHECK(reports[next].line == lineNumber && reports[next].found == found);
            ++next;
        } else {
            FUZZ_CHECK(row.join(u'\t') == line);
        }
    }
    FUZZ_CHECK(next == reports.size());

    // Rows whose last field ends in "\r" would lose it when read back: they cannot be written
    // as a line.
    QList<QStringList> writable;
    for (const QStringList &row : rows) {
        if (!row.last().endsWith(u'\r')) {
            writable.append(row);
        }
    }
    for (const QString &end : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        bool reported = false;
        const QList<QStringList> back =
            bankc::parseTsv(writeOut(writable, end), columns, [&](int, int) { reported = true; });
        FUZZ_CHECK(!reported);
        FUZZ_CHECK(back == writable);
    }

    for (const QStringList &row : rows) {
        for (const QString &field : row) {
            (void)bankc::isKanaReading(field);
            (void)bankc::meaningProblems(field);
            (void)bankc::noteProblems(field);
            (void)bankc::chineseSpellingProblems(row.value(0), field);
            (void)bankc::kanaOrderKey(field);
        }
    }
    return 0;
}
