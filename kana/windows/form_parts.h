#pragma once

#include <QColor>
#include <QString>

namespace pelomi {

// The face of panels, group boxes and buttons: the desktop's button face.
inline const QColor buttonFace{240, 240, 240};

// The caption of every overlay panel's back button.
inline QString backButtonText() { return QStringLiteral("返 回"); }

} // namespace pelomi
