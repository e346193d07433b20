#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>

namespace tangora {

// How a word line draws its text so that every glyph lies inside the label: lines centred and
// wrapped at the label's width, one em apart as in the faces the window was designed with, the
// first at the top. A text that would still spill over is laid out at the largest smaller pixel
// size that keeps it inside; the label's own font is never changed. Line positions are in the
// label's coordinates, and the layout's font is the font the text is drawn in.
//
// With an accent type (see pitch_accent.h), the text is a kana reading and its accent mark must
// fit in the box as well: the text moves down, or is drawn smaller, to make room for it above.
//
// With a note badge (see noteBadgeRect), the badge must fit beside the end of the text: the
// text stays centred where the badge fits beside it, moves left where it does not, and is drawn
// smaller only where neither does.
std::unique_ptr<QTextLayout> layOutWordLine(const QString &text, const QFont &font, QSize box,
                                            std::optional<int> accentType = std::nullopt,
                                            bool noteBadge = false);

// The accent mark of a reading laid out by layOutWordLine, as the rectangles to fill: a thin
// bar over the high morae of each line a little above its ink, and a short downstep falling
// from the bar's right end after the accented mora. Empty where the type does not fit the
// text's morae.
QList<QRect> accentMarkRects(const QTextLayout &layout, int accentType);

// The badge that tells a Chinese reader the word has a note: its text, in the window face, a
// little over a third of the em high, and where it stands in a layout of layOutWordLine, clear
// of the end of the last line, in the upper part of its em.
inline const QString noteBadgeText = QStringLiteral("≠中");
QFont noteBadgeFont(const QTextLayout &layout);
QRect noteBadgeRect(const QTextLayout &layout);
// Where the badge's text stands in it: the baseline's start.
QPoint noteBadgeTextOrigin(const QTextLayout &layout);

} // namespace tangora
