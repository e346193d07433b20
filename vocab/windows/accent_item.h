#pragma once

#include <QString>

#include <cstdint>
#include <span>

class QAction;
class QMenu;

namespace tangora {

class BrowseSession;

// The check item "显示音调": whether the browsing window draws the accent mark over the
// reading. Every menu that has it shows the session's choice.
QAction *addAccentItem(QMenu &menu, BrowseSession &session);

// The tooltip of a marked reading: every accent type, the usual one first ("音调：0 / 2").
QString accentTypesTip(std::span<const std::uint8_t> types);

} // namespace tangora
