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
std::unique_ptr<QTextLayout> layOutWordLine(const QString &text, const QFont &font, QSize box,
                                            std::optional<int> accentType = std::nullopt);

// The accent mark of a reading laid out by layOutWordLine, as the rectangles to fill: a thin
// bar over the high morae of each line a little above its ink, and a short downstep falling
// from the bar's right end after the accented mora. Empty where the type does not fit the
// text's morae.
QList<QRect> accentMarkRects(const QTextLayout &layout, int accentType);

} // namespace tangora
