#include "controls.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

namespace orv {

namespace {

// A group box framed by an etched line, as the windows were designed. Fusion's own frame is a
// picture: at the first paint the style reads it through the image plugins (loading each one to
// ask whether it reads PNG) and scales it onto the box on a pool thread, work that each
// program's first frame waited for.
class EtchedGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        // The frame starts right under the title, where the style puts its own.
        const QRect title =
            style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        qDrawShadeRect(&painter, rect().adjusted(0, title.bottom() + 1, 0, 0), palette(), true, 1,
                       0);
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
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
