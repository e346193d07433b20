/*
 * Shows one kana as a framed diagram under a caption, in a popup of fixed size centred on the
 * window it was opened from. The constructor sets size and place, painting draws from the back to
 * the front, and a mouse press or one of four keys closes it. Closing also deletes the object, so
 * a caller must not use a plain pointer to it afterwards.
 */
#include "kana/windows/stroke_order_popup.h"

#include "kana/windows/colours.h"

#include "common/widgets/colours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pelomi {

namespace {

constexpr QSize popupSize(280, 300);
constexpr int kanaPixels = 240;
// The caption above the kana.
const QString caption = QStringLiteral("笔顺");

} // namespace

QString StrokeOrderPopup::faceFamily() { return QStringLiteral("Orvalle Stroke Order"); }

StrokeOrderPopup::StrokeOrderPopup(const QString &kana, QWidget *over)
    : QWidget(over, Qt::Popup | Qt::FramelessWindowHint), kana_(kana)
{
    setObjectName(QStringLiteral("strokeOrder"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before the move below, which centres by this size.
    setFixedSize(popupSize);
    // The text is painted, not held in child labels, so a screen reader learns the kana from this
    // name.
    setAccessibleName(caption + QLatin1Char(' ') + kana);
    if (over) {
        // A popup is placed in screen coordinates, as is the geometry of a top-level window. For a
        // window at (100, 100) of 800 by 600, the centre (499, 399) less (139, 149) gives (360,
        // 250).
        move(over->window()->geometry().center() - rect().center());
    }
}

QFont StrokeOrderPopup::kanaFont() const
{
    QFont font(faceFamily());
    // Pixels, not points, so the kana keeps its proportion to the fixed popup whatever the
    // screen's resolution.
    font.setPixelSize(kanaPixels);
    return font;
}

void StrokeOrderPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colours::buttonFace);
    painter.setPen(orv::colours::windowText);
    // An outline is drawn one pixel past the right and bottom of its rectangle; without the
    // adjustment those two sides would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(font());
    // The diagram's area follows from this height. With 16 pixels the title ends at 21, so the
    // area starts at 25, is 300 - 21 - 10 = 269 high and leaves 6 pixels free below.
    const QRect title(0, 6, width(), fontMetrics().height());
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, caption);
    // The face's glyphs are boxed diagrams: white ground, the strokes and their numbers.
    const QRect area(0, title.bottom() + 4, width(), height() - title.bottom() - 10);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area.adjusted(12, 0, -12, 0), Qt::white);
    painter.setFont(kanaFont());
    painter.drawText(area, Qt::AlignCenter, kana_);
}

void StrokeOrderPopup::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Deletion on close is deferred to the event loop, so this handler still returns into a live
    // object.
    close();
}

void StrokeOrderPopup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    // Return is the main key and Enter the one on the keypad.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace pelomi
