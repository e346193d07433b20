#pragma once

class QAction;
class QMenu;

namespace tangora {

class BrowseSession;

// The check item "显示音调": whether the browsing window draws the accent mark over the
// reading. Every menu that has it shows the session's choice.
QAction *addAccentItem(QMenu &menu, BrowseSession &session);

} // namespace tangora
