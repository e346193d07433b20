#include "vocab/windows/accent_item.h"

#include "vocab/browsing/browse_session.h"

#include <QAction>
#include <QMenu>

namespace tangora {

QAction *addAccentItem(QMenu &menu, BrowseSession &session)
{
    QAction *item = menu.addAction(QStringLiteral("显示音调"));
    item->setObjectName(QStringLiteral("accentItem"));
    item->setCheckable(true);
    item->setChecked(session.accentsVisible());
    QObject::connect(item, &QAction::toggled, &session, &BrowseSession::setAccentsVisible);
    QObject::connect(&session, &BrowseSession::accentsVisibleChanged, item, &QAction::setChecked);
    return item;
}

} // namespace tangora
