/*
 * Lays out and paints a label's text with its lines one em apart, whatever line spacing the font
 * asks for, and keeps reserved ranges of the text blank while reporting where they lie. The layout
 * is built lazily: the setter and the events mark it dirty, and the code that measures or paints
 * calls ensureLayout() first. The laid-out string can hold more characters than text(), so
 * positions in the text go through toLayout_ before they are used on the layout.
 */
#include "em_line_label.h"

#include "label_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>

namespace pelomi {

namespace {

// Spaces are half an em wide in the faces the texts were written for (an indent of four
// spaces is two characters), but much narrower in the installed ones: lay them out as
// en spaces, which are half an em by definition and break like spaces.
constexpr QChar enSpace(0x2002);
// Glues two characters together for the line breaker, without any width.
constexpr QChar wordJoiner(0x2060);

} // namespace

EmLineLabel::EmLineLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

// Each pair is a start and a length, counted in characters of text().
void EmLineLabel::setReservedRanges(const QList<std::pair<int, int>> &ranges)
{
    reserved_ = ranges;
    dirty_ = true;
    update();
}

// Gives the place of a reserved range in widget coordinates, or an empty rectangle if no line
// holds its start. It measures on the line of the start alone, relying on the word joiners to keep
// the range unbroken. The index must exist, as at() does not accept another.
QRect EmLineLabel::reservedRect(int index) const
{
    ensureLayout();
    const auto [start, length] = reserved_.at(index);
    const int from = layoutIndex(start);
    const int to = layoutIndex(start + length);
    const QTextLine line = layout_.lineForTextPosition(from);
    if (!line.isValid()) {
        return {};
    }
    const qreal left = line.cursorToX(from);
    const qreal right = line.cursorToX(to);
    const int em = emHeight(font());
    // The line number times the em gives the top of the row; the line's own y is shifted to fit
    // the baseline.
    const QPointF topLeft = origin() + QPointF(left, line.lineNumber() * em);
    return QRect(qRound(topLeft.x()), qRound(topLeft.y()), qRound(right - left), em);
}

int EmLineLabel::lineCount() const
{
    ensureLayout();
    return layout_.lineCount();
}

int EmLineLabel::textHeight() const { return lineCount() * emHeight(font()); }

void EmLineLabel::paintEvent(QPaintEvent *)
{
    ensureLayout();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout_.draw(&painter, origin());
}

void EmLineLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // A new font changes neither the text nor the width that ensureLayout() compares, so it
        // has to be flagged here.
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

// Horizontal alignment is left to the text option, so only the vertical one is worked out here.
// Two lines of 12 pixels in an area 40 high leave 16 spare: centred text starts 8 lower, bottom
// text 16 lower.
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
    // QLabel::setText() is not virtual, so a new text is noticed by comparing it with the one last
    // laid out.
    const QString source = text();
    const int width = contentsRect().width();
    if (!dirty_ && source == laidOutText_ && width == laidOutWidth_) {
        return;
    }
    dirty_ = false;
    laidOutText_ = source;
    laidOutWidth_ = width;

    // The last character of a range is not glued to what follows: the range {2, 3} joins 2 to 3
    // and 3 to 4, and a line may still break after 4.
    const auto gluedToNext = [this](int i) {
        for (const auto &[start, length] : reserved_) {
            if (i >= start && i + 1 < start + length) {
                return true;
            }
        }
        return false;
    };
    QString laidOut;
    toLayout_.clear();
    // With "abc" and the range {0, 2} the layout gets a, joiner, b, c, and toLayout_ becomes 0, 2,
    // 3, 4.
    for (int i = 0; i < source.size(); ++i) {
        toLayout_.append(int(laidOut.size()));
        laidOut.append(source.at(i) == QLatin1Char(' ') ? enSpace : source.at(i));
        if (gluedToNext(i)) {
            laidOut.append(wordJoiner);
        }
    }
    // The position past the end is needed by a range that reaches the end of the text.
    toLayout_.append(int(laidOut.size()));

    QList<QTextLayout::FormatRange> formats;
    for (const auto &[start, length] : reserved_) {
        QTextLayout::FormatRange range;
        range.start = layoutIndex(start);
        range.length = layoutIndex(start + length) - range.start;
        // Transparent characters keep their width, so the gap stays open and nothing is drawn in
        // it.
        range.format.setForeground(Qt::transparent);
        formats.append(range);
    }

    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout_.setText(laidOut);
    layout_.setFont(font());
    layout_.setTextOption(option);
    layout_.setFormats(formats);

    const int em = emHeight(font());
    const qreal baseline = emBaseline(font());
    layout_.beginLayout();
    for (int top = 0;; top += em) {
        QTextLine line = layout_.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // Puts the baseline at the same depth in every row. With a baseline of 12 and an ascent of
        // 15 the first line starts at -3.
        line.setPosition(QPointF(0, top + baseline - line.ascent()));
    }
    layout_.endLayout();
}

} // namespace pelomi
