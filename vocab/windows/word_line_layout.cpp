#include "vocab/windows/word_line_layout.h"

#include "vocab/words/pitch_accent.h"

#include "common/widgets/em_line_text.h"
#include "common/widgets/fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace tangora {
namespace {

// Below this a text is no longer legible; no built-in text comes near it.
constexpr int smallestPixels = 8;

// The ink of a line's glyphs, in the layout's coordinates.
QRectF inkOf(const QTextLine &line)
{
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            ink |= raw.boundingRect(glyphs[i]).translated(positions[i]);
        }
    }
    return ink;
}

// Where each mora of the text begins, and where the last one ends, as text positions.
QList<int> moraBounds(const QString &text)
{
    QList<int> bounds;
    int at = 0;
    for (const QString &mora : splitMorae(text)) {
        at = int(text.indexOf(mora, at));
        bounds.append(at);
        at += int(mora.size());
    }
    bounds.append(at);
    return bounds;
}

// The badge's measures at a size of the word line: its text's pixel size and the padding
// around it.
struct BadgeMeasures {
    int textPixels;
    int padX;
    int padY;
};

BadgeMeasures badgeMeasures(int em)
{
    // Legible at the smallest size (the window font's), and a small mark beside the largest.
    const int text = std::max(12, int(std::lround(em * 0.4)));
    return {text, std::max(2, text / 4), std::max(1, text / 8)};
}

// Lays the text out in the font, lines one em apart, and returns the ink of all its glyphs,
// of its accent mark and of its badge, widened to whole pixels.
QRect layOut(QTextLayout &layout, const QFont &font, int width, std::optional<int> accentType,
             bool noteBadge)
{
    layout.setFont(font);
    // On a whole pixel, so that the ink measured here is the ink drawn.
    orv::layOutEmLines(layout, width, std::round(orv::emBaseline(font)));

    QRectF ink;
    for (int i = 0; i < layout.lineCount(); ++i) {
        ink |= inkOf(layout.lineAt(i));
    }
    QRect all = ink.toAlignedRect();
    if (accentType) {
        for (const QRect &part : accentMarkRects(layout, *accentType)) {
            all |= part;
        }
    }
    if (noteBadge) {
        all |= noteBadgeRect(layout);
    }
    return all;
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

std::unique_ptr<QTextLayout> layOutWordLine(const QString &text, const QFont &font, QSize box,
                                            std::optional<int> accentType, bool noteBadge)
{
    auto layout = std::make_unique<QTextLayout>(QString(text).replace(u'\n', QChar::LineSeparator));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);

    QFont drawn = font;
    const int chosen = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    drawn.setPixelSize(chosen);
    QRect ink = layOut(*layout, drawn, box.width(), accentType, noteBadge);
    if (!fitsIn(ink, box)) {
        // A larger size never needs fewer lines, so a bisection finds the largest size that
        // fits in a few layouts.
        int fits = std::min(smallestPixels, chosen);
        int tooLarge = chosen;
        while (tooLarge - fits > 1) {
            const int middle = (fits + tooLarge) / 2;
            drawn.setPixelSize(middle);
            if (fitsIn(layOut(*layout, drawn, box.width(), accentType, noteBadge), box)) {
                fits = middle;
            } else {
                tooLarge = middle;
            }
        }
        drawn.setPixelSize(fits);
        ink = layOut(*layout, drawn, box.width(), accentType, noteBadge);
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

QList<QRect> accentMarkRects(const QTextLayout &layout, int accentType)
{
    const QString text = layout.text();
    const QList<int> bounds = moraBounds(text);
    const int morae = int(bounds.size()) - 1;
    if (morae == 0 || accentType < 0 || accentType > morae) {
        return {};
    }
    const QList<bool> high = highMorae(morae, accentType);
    const int firstHigh = int(high.indexOf(true));
    const int lastHigh = int(high.lastIndexOf(true));
    const int highFrom = bounds[firstHigh];
    const int highTo = bounds[lastHigh + 1];

    // Thin at every size, a pixel at least; the downstep a third of an em.
    const int em = layout.font().pixelSize();
    const int thickness = std::max(1, int(std::lround(em / 24.0)));
    const int gap = std::max(1, int(std::lround(em / 10.0)));
    const int inset = int(std::lround(em / 12.0));
    const int fall = std::max(3, int(std::lround(em / 3.0)));

    QList<QRect> rects;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int lineFrom = line.textStart();
        const int lineTo = lineFrom + line.textLength();
        const int from = std::max(highFrom, lineFrom);
        const int to = std::min(highTo, lineTo);
        if (from >= to) {
            continue;
        }
        const QRectF ink = inkOf(line);
        const int top = int(std::floor(ink.top())) - gap - thickness;
        int left = int(std::lround(line.cursorToX(from)));
        int right = int(std::lround(line.cursorToX(to)));
        if (from == highFrom) {
            left += inset;
        }
        // The bar stops short of the glyphs' edges, except where it falls: the downstep stands
        // on the boundary between the accented mora and the next, clear of both glyphs.
        if (to == highTo && accentType == 0) {
            right -= inset;
        }
        if (right <= left) {
            continue;
        }
        const bool falls = accentType != 0 && to == highTo;
        if (falls) {
            // Centred on the boundary, the bar ending where the downstep does.
            const int fallLeft = right - thickness / 2;
            rects.append(QRect(left, top, fallLeft + thickness - left, thickness));
            rects.append(QRect(fallLeft, top, thickness, fall));
        } else {
            rects.append(QRect(left, top, right - left, thickness));
        }
    }
    return rects;
}

QFont noteBadgeFont(const QTextLayout &layout)
{
    return orv::fonts::pixelFont(orv::fonts::Face::UiSans,
                                 badgeMeasures(layout.font().pixelSize()).textPixels);
}

QRect noteBadgeRect(const QTextLayout &layout)
{
    if (layout.lineCount() == 0) {
        return {};
    }
    const QFont font = layout.font();
    const int em = font.pixelSize();
    const BadgeMeasures measures = badgeMeasures(em);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    // Past the ink and past the advance, where a downstep at the word's end may stand.
    const qreal end =
        std::max(inkOf(last).right(), last.cursorToX(last.textStart() + last.textLength()));
    const int gap = std::max(2, int(std::lround(em / 8.0)));
    // The em the line stands in, as layOut placed it.
    const qreal emTop = last.y() + last.ascent() - std::round(orv::emBaseline(font));
    const QFontMetricsF metrics(noteBadgeFont(layout));
    const int width = int(std::ceil(metrics.horizontalAdvance(noteBadgeText))) + 2 * measures.padX;
    const int height = measures.textPixels + 2 * measures.padY;
    return QRect(int(std::ceil(end)) + gap, int(std::lround(emTop + em * 0.08)), width, height);
}

QPoint noteBadgeTextOrigin(const QTextLayout &layout)
{
    const QRect badge = noteBadgeRect(layout);
    const BadgeMeasures measures = badgeMeasures(layout.font().pixelSize());
    const QFont font = noteBadgeFont(layout);
    return {badge.left() + measures.padX,
            badge.top() + measures.padY + int(std::lround(orv::emBaseline(font)))};
}

} // namespace tangora
