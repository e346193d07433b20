#include "kana/windows/em_line_label.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QTextCharFormat>

#include <algorithm>

namespace pelomi {

namespace {

// Spaces are half an em wide in the faces the texts were written for (an indent of four
// spaces is two characters), but much narrower in the installed ones: lay them out as
// en spaces, which are half an em by definition and break like spaces.
constexpr QChar enSpace(0x2002);
// Glues two characters together for the line breaker, without any width.
constexpr QChar wordJoiner(0x2060);
// Allows a line break, without any width.
constexpr QChar breakHere(0x200B);
// Curly quotes glue to both neighbours under the Unicode line-breaking rules, which turns
// Chinese text full of quoted words into long unbreakable runs. Chinese typesetting only
// keeps an opening quote with what follows and a closing quote with what precedes.
constexpr QChar openingQuote(0x201C);
constexpr QChar closingQuote(0x201D);
constexpr QChar ideographicSpace(0x3000);
// Any ideograph one em wide; it is never painted.
constexpr QChar gapFiller(0x56FD);

} // namespace

EmLineLabel::EmLineLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void EmLineLabel::setReservedRanges(const QList<std::pair<int, int>> &ranges)
{
    reserved_ = ranges;
    dirty_ = true;
    update();
}

QRect EmLineLabel::reservedRect(int index) const
{
    ensureLayout();
    const auto [start, length] = reserved_.at(index);
    const int from = layoutIndex(start);
    const int to = layoutIndex(start + length);
    const QTextLine line = text_.layout().lineForTextPosition(from);
    if (!line.isValid()) {
        return {};
    }
    const qreal left = line.cursorToX(from);
    const qreal right = line.cursorToX(to);
    const int em = orv::emHeight(font());
    const QPointF topLeft = origin() + QPointF(left, line.lineNumber() * em);
    return QRect(qRound(topLeft.x()), qRound(topLeft.y()), qRound(right - left), em);
}

int EmLineLabel::lineCount() const
{
    ensureLayout();
    return text_.layout().lineCount();
}

int EmLineLabel::textHeight() const { return lineCount() * orv::emHeight(font()); }

void EmLineLabel::paintEvent(QPaintEvent *)
{
    ensureLayout();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    text_.draw(painter, origin());
    // A focusable one (the drill's kana) framed like a clickable label, once the keyboard
    // has moved the focus.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void EmLineLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        dirty_ = true;
    }
    QLabel::changeEvent(event);
}

void EmLineLabel::resizeEvent(QResizeEvent *event)
{
    dirty_ = true;
    QLabel::resizeEvent(event);
}

int EmLineLabel::layoutIndex(int textIndex) const { return toLayout_.value(textIndex, 0); }

QPointF EmLineLabel::origin() const
{
    const QRect area = contentsRect();
    qreal top = area.top();
    const int spare = area.height() - textHeight();
    if (alignment() & Qt::AlignVCenter) {
        top += spare / 2.0;
    } else if (alignment() & Qt::AlignBottom) {
        top += spare;
    }
    return QPointF(area.left(), top);
}

void EmLineLabel::ensureLayout() const
{
    const QString source = text();
    const int width = contentsRect().width();
    if (!dirty_ && source == laidOutText_ && width == laidOutWidth_) {
        return;
    }
    dirty_ = false;
    laidOutText_ = source;
    laidOutWidth_ = width;

    const auto gluedToNext = [this](int i) {
        for (const auto &[start, length] : reserved_) {
            if (i >= start && i + 1 < start + length) {
                return true;
            }
        }
        return false;
    };
    // A reserved run of blanks is a gap that another widget fills. Laid out as blanks it
    // would hang past the end of a line, so it is laid out as invisible ideographs of the
    // same width, which break like the text around them.
    QHash<int, int> gaps; // start -> length
    for (const auto &[start, length] : reserved_) {
        const QString run = source.mid(start, length);
        if (!run.isEmpty() &&
            std::all_of(run.begin(), run.end(), [](QChar c) { return c.isSpace(); })) {
            gaps.insert(start, length);
        }
    }

    QString laidOut;
    toLayout_.clear();
    for (int i = 0; i < source.size(); ++i) {
        if (const int length = gaps.value(i); length > 0) {
            int halfEms = 0;
            for (int j = i; j < i + length; ++j) {
                toLayout_.append(int(laidOut.size()));
                halfEms += source.at(j) == ideographicSpace ? 2 : 1;
            }
            for (int k = 0; k < (halfEms + 1) / 2; ++k) {
                if (k > 0) {
                    laidOut.append(wordJoiner);
                }
                laidOut.append(gapFiller);
            }
            i += length - 1;
            continue;
        }
        const QChar c = source.at(i);
        if (c == openingQuote && i > 0) {
            laidOut.append(breakHere);
        }
        toLayout_.append(int(laidOut.size()));
        laidOut.append(c == QLatin1Char(' ') ? enSpace : c);
        if (gluedToNext(i)) {
            laidOut.append(wordJoiner);
        } else if (c == closingQuote && i + 1 < source.size()) {
            laidOut.append(breakHere);
        }
    }
    toLayout_.append(int(laidOut.size()));

    QList<QTextLayout::FormatRange> formats;
    for (const auto &[start, length] : reserved_) {
        QTextLayout::FormatRange range;
        range.start = layoutIndex(start);
        range.length = layoutIndex(start + length) - range.start;
        range.format.setForeground(Qt::transparent);
        formats.append(range);
    }

    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    text_.layOut(laidOut, font(), option, width, formats);
}

} // namespace pelomi
