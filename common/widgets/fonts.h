#pragma once

#include <QFont>
#include <QStringList>

// The faces the windows were designed with. Each program carries its own cut of each face it
// draws, holding just the characters it shows, under a family name of its own, so that the
// system neither guesses a face for Japanese or Chinese text nor loads a full CJK font.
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

// The installed face the window font was cut from, whole and falling back to other fonts where
// it must: for the texts Qt itself shows in the system's language (its dialogs, standard buttons
// and the text boxes' menus), which the cut does not hold.
QFont qtTextFont();

// Text a learner types can hold any character: it is drawn in the installed Noto Sans CJK,
// in its Japanese forms.
QFont typedTextFont();

} // namespace orv::fonts
