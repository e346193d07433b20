/*
 * Draws one line of text in two fonts by replacing QLabel's painting. The text stays in QLabel,
 * while the meaning's start and font are kept here; each paint builds a fresh layout from them.
 */
#include "vocab/windows/bar_line_label.h"

#include <QPainter>
#include <QTextLayout>

namespace tangora {

BarLineLabel::BarLineLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void BarLineLabel::setLine(const QString &line, qsizetype meaningStart)
{
    // For a line of 10 characters, 12 becomes 10 (no meaning) and -1 becomes 0 (all meaning).
    meaningStart_ = std::clamp<qsizetype>(meaningStart, 0, line.size());
    setText(line);
    update(); // the same text with the meaning elsewhere still needs drawing afresh
}

void BarLineLabel::setMeaningFont(const QFont &font)
{
    meaningFont_ = font;
    update();
}

void BarLineLabel::paintEvent(QPaintEvent *)
{
    const QString line = text();
    QTextLayout layout(line, font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    if (meaningStart_ < line.size()) {
        QTextCharFormat meaning;
        meaning.setFont(meaningFont_);
        // With 10 characters and a start of 6, the format covers the last 4; the rest keep the
        // label's font.
        layout.setFormats({{int(meaningStart_), int(line.size() - meaningStart_), meaning}});
    }
    layout.beginLayout();
    QTextLine row = layout.createLine();
    if (row.isValid()) {
        row.setLineWidth(contentsRect().width());
    }
    layout.endLayout();
    if (!row.isValid()) {
        return;
    }
    const QRect box = contentsRect();
    QPainter painter(this);
    // Without wrapping, a long line runs past its set width; the clip cuts it off.
    painter.setClipRect(box);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(box.left(), box.top() + (box.height() - row.height()) / 2));
}

} // namespace tangora
