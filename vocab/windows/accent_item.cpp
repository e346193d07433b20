/*
 * Builds a menu item bound both ways to the session's accent choice, and the tooltip text that
 * lists accent types in the order given.
 */
#include "vocab/windows/accent_item.h"

#include "vocab/browsing/browse_session.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace tangora {

QAction *addAccentItem(QMenu &menu, BrowseSession &session)
{
    QAction *item = menu.addAction(QStringLiteral("显示音调"));
    item->setObjectName(QStringLiteral("accentItem"));
    item->setCheckable(true);
    item->setChecked(session.accentsVisible());
    QObject::connect(item, &QAction::toggled, &session, &BrowseSession::setAccentsVisible);
    // The way back from the session. setChecked() emits toggled() only when the state changes, so
    // the two connections cannot chase each other.
    QObject::connect(&session, &BrowseSession::accentsVisibleChanged, item, &QAction::setChecked);
    return item;
}

QString accentTypesTip(std::span<const std::uint8_t> types)
{
    QStringList names;
    for (const std::uint8_t type : types) {
        names << QString::number(type);
    }
    return QStringLiteral("音调：") + names.join(QStringLiteral(" / "));
}

} // namespace tangora
