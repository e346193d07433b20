#pragma once

#include <QColor>

// The few system colours the windows are drawn in, fixed so that both programs look the
// same on every desktop theme.
namespace orv::colours {

inline const QColor gradientActiveCaption{185, 209, 234};
inline const QColor skyBlue{166, 202, 240};
inline const QColor windowText{0, 0, 0};
inline const QColor navy{0, 0, 128};
inline const QColor red{255, 0, 0};
inline const QColor blue{0, 0, 255};
inline const QColor aqua{0, 255, 255};

} // namespace orv::colours
