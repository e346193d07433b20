#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <memory>

namespace tangora {

// How a word line draws its text so that every glyph lies inside the label: lines centred and
// wrapped at the label's width, one em apart as in the faces the window was designed with, the
// first at the top. A text that would still spill over is laid out at the largest smaller pixel
// size that keeps it inside; the label's own font is never changed. Line positions are in the
// label's coordinates, and the layout's font is the font the text is drawn in.
std::unique_ptr<QTextLayout> layOutWordLine(const QString &text, const QFont &font, QSize box);

} // namespace tangora
