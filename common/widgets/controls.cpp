#include "common/widgets/controls.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace orv {

namespace {

// A group box framed by an etched line, as the windows were designed: the line runs through
// the middle of the title, broken for it, so that the box's controls, placed from its top edge,
// stand clear of it (the style's own frame starts under the title, through their first row).
// Fusion's own frame is also a picture: at the first paint the style reads it through the image
// plugins (loading each one to ask whether it reads PNG) and scales it onto the box on a pool
// thread, work that each program's first frame waited for.
class EtchedGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The title 8 pixels in, past the frame's corner, where the design's toolkit drew it.
        constexpr int titleIndent = 8;
        QPainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QRect title =
            style()
                ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this)
                .translated(titleIndent, 0);
        QRect frame = rect();
        if (!title.isEmpty()) {
            // The top line, dark and light, left out across the title.
            frame.setTop(title.center().y());
            painter.save();
            painter.setClipRegion(QRegion(rect()) -
                                  QRect(title.left() - 2, frame.top(), title.width() + 4, 2));
        }
        qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
        if (!title.isEmpty()) {
            painter.restore();
            style()->drawItemText(&painter, title, Qt::TextShowMnemonic | Qt::AlignLeft, palette(),
                                  isEnabled(), this->title(), QPalette::WindowText);
        }
    }
};

// A push button that Return and Enter click while it has the focus, as Space does. Qt leaves
// them to a dialog's default button, and none of these buttons is one.
class FocusedEnterButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

QFrame *makePanel(QWidget *parent, const QString &name, const QRect &geometry,
                  const QColor &background)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    fillBackground(panel, background);
    return panel;
}

QGroupBox *makeGroupBox(QWidget *parent, const QString &name, const QString &title,
                        const QRect &geometry)
{
    auto *box = new EtchedGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QString &toolTip)
{
    auto *button = new FocusedEnterButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    if (!toolTip.isEmpty()) {
        button->setToolTip(toolTip);
    }
    return button;
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QColor fontColour(const QWidget *label) { return label->palette().color(QPalette::WindowText); }

void setFontColour(QWidget *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    label->setPalette(palette);
}

} // namespace orv
