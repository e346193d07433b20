/*
 * Builds the menu items that mark a word, switch the study mode and switch the saving of marks.
 * The three mark actions come from one table and share a handler that finds the word first and
 * then passes it to the session with the action's mark. The two check items are wired both ways: a
 * click changes the session or the memory, and a change there sets the tick.
 */
#include "vocab/windows/mark_items.h"

#include "common/widgets/message_box.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/marks/mark_memory.h"
#include "vocab/windows/titles.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace tangora {
namespace {

QList<QKeySequence> bothCases(Qt::Key key)
{
    // Shift too, where Caps Lock leaves the key unshifted.
    return {QKeySequence(key), QKeySequence(Qt::SHIFT | key)};
}

} // namespace

QString markKeysHint() { return QStringLiteral("键 K 标为熟词，N 标为生词，Delete 清除标记"); }

// The handlers keep copies of wordOnShow and call it long after this function has returned, so
// whatever it captures must live as long as they can run.
MarkItems addMarkItems(QMenu &menu, BrowseSession &session, MarkMemory &memory,
                       std::function<std::optional<WordOnShow>()> wordOnShow)
{
    // The word the menu was opened on, while it is open and until its chosen item has run.
    auto opened = std::make_shared<std::optional<WordOnShow>>();
    // The handlers share ownership of the slot, which therefore outlives this call.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [opened, wordOnShow] { *opened = wordOnShow(); });
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [opened, &menu] {
        // The menu hides before its item is triggered.
        QTimer::singleShot(0, &menu, [opened] { opened->reset(); });
    });

    MarkItems items;
    menu.addSeparator()->setObjectName(QStringLiteral("marksSeparator"));
    struct MarkItem {
        // A pointer to member: it names the field of the returned struct that receives this row's
        // action.
        QAction *MarkItems::*item;
        const char *name;
        const char *caption;
        const char *hint;
        WordMark mark;
        QList<QKeySequence> keys;
    };
    const MarkItem markItems[] = {
        {&MarkItems::known, "markKnownItem", "标为熟词", "把这个单词标为熟词（键 K）",
         WordMark::Known, bothCases(markKnownKey)},
        {&MarkItems::notYet, "markNotYetItem", "标为生词", "把这个单词标为生词（键 N）",
         WordMark::NotYet, bothCases(markNotYetKey)},
        {&MarkItems::clear,
         "clearMarkItem",
         "清除标记",
         "去掉这个单词的标记（Delete 键）",
         WordMark::None,
         {QKeySequence(clearMarkKey)}},
    };
    for (const MarkItem &item : markItems) {
        QAction *action = menu.addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setToolTip(QString::fromUtf8(item.hint));
        action->setShortcuts(item.keys);
        QObject::connect(action, &QAction::triggered, &session,
                         [&session, opened, wordOnShow, mark = item.mark] {
                             // With the menu open on word A and a timer step to B since, a click
                             // still marks A. A key pressed while the menu is closed finds the
                             // slot empty and marks B, the word on show now.
                             const std::optional<WordOnShow> word =
                                 opened->has_value() ? *opened : wordOnShow();
                             if (word) {
                                 session.markWord(*word, mark);
                             }
                         });
        items.*item.item = action;
    }

    items.studyMode = menu.addAction(QStringLiteral("跳过熟词"));
    items.studyMode->setObjectName(QStringLiteral("studyModeItem"));
    items.studyMode->setToolTip(QStringLiteral("逐个浏览、自动浏览和小窗都跳过标为熟词的单词"));
    items.studyMode->setCheckable(true);
    items.studyMode->setChecked(session.studyMode());
    QObject::connect(items.studyMode, &QAction::toggled, &session, &BrowseSession::setStudyMode);
    // This does not loop: setChecked() emits toggled only when the tick really changes, so the
    // echo of a change dies out.
    QObject::connect(&session, &BrowseSession::studyModeChanged, items.studyMode,
                     &QAction::setChecked);

    items.memory = menu.addAction(QStringLiteral("记住我的标记"));
    items.memory->setObjectName(QStringLiteral("rememberMarksItem"));
    items.memory->setCheckable(true);
    items.memory->setChecked(memory.isOn());
    const QString file = QDir::toNativeSeparators(memory.filePath());
    items.memory->setToolTip(QStringLiteral("把标记保存在 %1，下次启动时读回").arg(file));
    QAction *memoryItem = items.memory;
    // Connected to triggered, not toggled: setChecked() does not emit triggered, so the question
    // comes only when the learner uses the item, not when the tick follows the memory.
    QObject::connect(memoryItem, &QAction::triggered, &memory, [memoryItem, &memory, &menu] {
        if (memory.isOn()) {
            // Off deletes the file: the learner says so once.
            const bool off = orv::MessageBoxService::current().ask(
                menu.parentWidget(), applicationTitle,
                QStringLiteral(
                    "不再记住标记？\n已保存的标记文件将被删除，本次运行中的标记不受影响。"));
            if (off) {
                memory.setOn(false);
            }
        } else {
            memory.setOn(true);
        }
        // The click has already flipped the tick. If the learner declines, the memory is still on
        // and the tick has to come back, so it is set from the memory's actual state.
        memoryItem->setChecked(memory.isOn());
    });
    QObject::connect(&memory, &MarkMemory::onChanged, memoryItem, &QAction::setChecked);

    // A QMenu shows its actions' tooltips only when told to.
    menu.setToolTipsVisible(true);
    return items;
}

} // namespace tangora
