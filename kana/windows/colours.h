#pragma once

#include <QColor>

// The colours only pelomi draws in; those both programs use are in common/widgets/colours.h.
namespace pelomi::colours {

// The face of panels, group boxes, buttons and the stroke order popup: the desktop's button
// face.
inline const QColor buttonFace{240, 240, 240};

} // namespace pelomi::colours
