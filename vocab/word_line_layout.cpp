#include "word_line_layout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace tangora {
namespace {

// Below this a text is no longer legible; no built-in text comes near it.
constexpr int smallestPixels = 8;

// The baseline of the first line: an ideograph's ink centred in the top em, as the faces
// without leading the window was designed with drew it.
int firstBaseline(const QFont &font)
{
    static QHash<QString, int> cache;
    const QString key = font.key();
    if (const auto found = cache.constFind(key); found != cache.constEnd()) {
        return *found;
    }
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("国"));
    const int baseline = int(std::lround(font.pixelSize() / 2.0 - ink.center().y()));
    cache.insert(key, baseline);
    return baseline;
}

// Lays the text out in the font, lines one em apart, and returns the ink of all its glyphs,
// widened to whole pixels.
QRect layOut(QTextLayout &layout, const QFont &font, int width)
{
    layout.setFont(font);
    const int em = font.pixelSize();
    const int baseline = firstBaseline(font);
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        line.setPosition(QPointF(0, baseline + i * em - line.ascent()));
    }
    layout.endLayout();

    QRectF ink;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            ink |= raw.boundingRect(glyphs[i]).translated(positions[i]);
        }
    }
    return ink.toAlignedRect();
}

bool fitsIn(const QRect &ink, QSize box)
{
    return ink.width() <= box.width() && ink.height() <= box.height();
}

// How far the whole text must move so that its ink lies inside [0, room).
int shiftInto(int first, int last, int room)
{
    if (first < 0) {
        return -first;
    }
    return last >= room ? room - 1 - last : 0;
}

} // namespace

std::unique_ptr<QTextLayout> layOutWordLine(const QString &text, const QFont &font, QSize box)
{
    auto layout = std::make_unique<QTextLayout>(QString(text).replace(u'\n', QChar::LineSeparator));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);

    QFont drawn = font;
    const int chosen = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    drawn.setPixelSize(chosen);
    QRect ink = layOut(*layout, drawn, box.width());
    if (!fitsIn(ink, box)) {
        // A larger size never needs fewer lines, so a bisection finds the largest size that
        // fits in a few layouts.
        int fits = std::min(smallestPixels, chosen);
        int tooLarge = chosen;
        while (tooLarge - fits > 1) {
            const int middle = (fits + tooLarge) / 2;
            drawn.setPixelSize(middle);
            if (fitsIn(layOut(*layout, drawn, box.width()), box)) {
                fits = middle;
            } else {
                tooLarge = middle;
            }
        }
        drawn.setPixelSize(fits);
        ink = layOut(*layout, drawn, box.width());
    }

    // Glyphs that reach past the em (accents, descenders, wide overhangs) move the whole text
    // in by whole pixels, keeping its baselines on the pixel grid.
    const QPoint shift(shiftInto(ink.left(), ink.right(), box.width()),
                       shiftInto(ink.top(), ink.bottom(), box.height()));
    if (!shift.isNull()) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            line.setPosition(line.position() + shift);
        }
    }
    return layout;
}

} // namespace tangora
