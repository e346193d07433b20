/*
 * Turns tab-separated text into rows of equal width, so callers may index any column unchecked and
 * get a row's line number as its index plus 2.
 */
#include "tools/bankc/bank_tsv.h"

namespace bankc {

QList<QStringList> parseTsv(const QString &text, int columns, const BadLine &badLine)
{
    QList<QStringList> rows;
    const QStringList lines = text.split(u'\n');
    for (int i = 1; i < lines.size(); ++i) { // line 1 is the header
        QString line = lines[i];
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        // Only the last line is dropped; an empty line elsewhere counts as one field.
        if (line.isEmpty() && i == lines.size() - 1) {
            break;
        }
        QStringList fields = line.split(u'\t');
        if (fields.size() != columns) {
            if (badLine) {
                badLine(i + 1, int(fields.size()));
            }
            fields.resize(columns);
        }
        rows.append(fields);
    }
    return rows;
}

} // namespace bankc
