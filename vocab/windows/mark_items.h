#pragma once

#include "vocab/marks/mark_book.h"

#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace tangora {

class BrowseSession;
class MarkMemory;

// The keys of the marks, in the browsing window and the bar; the letters in either case.
inline constexpr Qt::Key markKnownKey = Qt::Key_K;
inline constexpr Qt::Key markNotYetKey = Qt::Key_N;
inline constexpr Qt::Key clearMarkKey = Qt::Key_Delete;

// "K 标为熟词，N 标为生词，Delete 清除标记": for the tooltips that name the keys.
QString markKeysHint();

// The marks' items of a menu: mark the word on show known or not yet or clear its mark (each
// with its key), the study mode "跳过熟词" and "记住我的标记". The check items follow the
// session and the memory, so every menu that has them agrees.
struct MarkItems {
    QAction *known = nullptr;
    QAction *notYet = nullptr;
    QAction *clear = nullptr;
    QAction *studyMode = nullptr;
    QAction *memory = nullptr;
};

// Appends the items to the menu after a separator; the actions are the menu's children.
// wordOnShow: the word the window shows, which the items mark. While the menu is open they
// mark the word that was on show when it opened, though a timer may have stepped since. The
// keys work once the window adds the three mark actions to itself.
MarkItems addMarkItems(QMenu &menu, BrowseSession &session, MarkMemory &memory,
                       std::function<std::optional<WordOnShow>()> wordOnShow);

} // namespace tangora
