#include "vocab/windows/chinese_reader_tip.h"

#include "common/text/gbk_text.h"
#include "common/widgets/fonts.h"

#include <QStringList>

namespace tangora {

QString chineseReaderTip(const QString &line, std::string_view note, std::string_view spelling)
{
    if (note.empty() && spelling.empty()) {
        return line;
    }
    QStringList added;
    if (!note.empty()) {
        added << orv::fromGbk(note).toHtmlEscaped();
    }
    // A note that names the Chinese word (≠中文"手纸") has said the spelling already.
    const QString chinese = orv::fromGbk(spelling);
    if (!chinese.isEmpty() && !orv::fromGbk(note).contains(u'"' + chinese + u'"')) {
        added << QStringLiteral("中文写法：") + chinese.toHtmlEscaped();
    }
    QStringList rows;
    if (!line.isEmpty()) {
        rows << line.toHtmlEscaped();
    }
    rows << QStringLiteral("<span style=\"font-family:'%1'; font-size:16px\">%2</span>")
                .arg(orv::fonts::families(orv::fonts::Face::Song).first(),
                     added.join(QStringLiteral("<br>")));
    // One line per row, however narrow the screen: the rows are short.
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>")
        .arg(rows.join(QStringLiteral("<br>")));
}

} // namespace tangora
