#pragma once

#include <QFont>
#include <QStringList>

// The faces the windows were designed with, mapped to installed families by explicit lists,
// so fontconfig never picks a sans face for Japanese or Chinese text.
namespace orv::fonts {

enum class Face {
    Mincho,   // "MS Mincho": Japanese serif
    Song,     // "宋体": Chinese serif
    Clerical, // "隶书": a brush face for the kana lessons
    UiSans,   // "MS Sans Serif": buttons, captions and the window font
};

QStringList families(Face face);

QFont pointFont(Face face, qreal points, bool bold = false);
QFont pixelFont(Face face, int pixels, bool bold = false);

// The window font of both programs (8 points), set once on the application.
QFont windowFont();

} // namespace orv::fonts
