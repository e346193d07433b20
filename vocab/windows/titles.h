#pragma once

#include <QString>

namespace tangora {

// The name the desktop shows for the program, whichever window is up; also the title of every
// message box.
inline const QString applicationTitle = QStringLiteral("Tangora 2005");
// The caption of the start window and the browsing window.
inline const QString windowCaption = QStringLiteral("Tangora 2005 （ Orvalle 2 ）");

} // namespace tangora
