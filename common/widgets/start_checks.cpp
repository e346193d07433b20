/*
 * Tries the text codec and, where it fails, reports the reason in Chinese and English before
 * telling the caller to end.
 */
#include "common/widgets/start_checks.h"

#include "common/text/gbk_text.h"
#include "common/widgets/message_box.h"

#include <cstdio>

namespace orv {

bool refuseStartWithoutTextCodec(const QString &title, const char *codecName)
{
    if (textCodecWorks(codecName)) {
        return false;
    }
    // One arg() call fills in both %1 markers, since it replaces each occurrence of the
    // lowest-numbered one.
    const QString message =
        QStringLiteral("%1 无法启动：这个 Qt 不能解码代码页 936（GBK），单词和说明都会是空白。"
                       "请使用带 ICU 构建的 Qt。\n\n"
                       "%1 cannot start: this Qt cannot decode code page 936 (GBK), so every "
                       "word and text would be blank. It needs a Qt built with ICU.")
            .arg(title);
    std::fprintf(stderr, "%s\n", qPrintable(message));
    // No parent: the check belongs before the first window.
    MessageBoxService::current().inform(nullptr, title, message);
    return true;
}

} // namespace orv
