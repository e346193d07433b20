/*
 * Lays out a small window of fixed size and turns its two buttons into signals, leaving it to the
 * receiver to hide the window or end the program. Exit goes through close(), so the button and the
 * window system's own close meet in closeEvent(), the one place that emits quitRequested().
 */
#include "vocab/windows/start_window.h"

#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/first_event.h"
#include "common/widgets/window_placement.h"
#include "vocab/windows/titles.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tangora {

StartWindow::StartWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(windowCaption);
    setFixedSize(681, 217);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);
    orv::onFirstShow(this, [this] { orv::centreOnScreen(this); });

    QFrame *panel =
        orv::makePanel(this, QStringLiteral("Panel2"), {8, 72, 585, 137}, orv::colours::skyBlue);
    auto *sizes = new QLabel(QStringLiteral("1 级： 8 千多词      2 级： 2 千多词      "
                                            "2 级(补充)： 4 千多词       3 级： 5 百多词      "
                                            "4 级： 7 百多词"),
                             panel);
    sizes->setObjectName(QStringLiteral("Label5"));
    // 17 px high rather than 13: the CJK window font needs the room for its descenders.
    sizes->setGeometry(11, 29, 569, 17);

    QPushButton *enter = orv::makeButton(this, QStringLiteral("Button1"), QStringLiteral("进   入"),
                                         {600, 72, 75, 103});
    connect(enter, &QPushButton::clicked, this, &StartWindow::enterRequested);
    QPushButton *exit = orv::makeButton(this, QStringLiteral("Button3"), QStringLiteral("退   出"),
                                        {600, 183, 75, 28});
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// There is no spontaneous() check, so this also runs when the window system shows the window
// again.
void StartWindow::showEvent(QShowEvent *event)
{
    // Again at every showing: the window goes back above the other programs' windows.
    orv::makeTopmost(this);
    QWidget::showEvent(event);
}

void StartWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Emitted while close() is still running: Qt hides the window only after this handler returns.
    emit quitRequested();
}

} // namespace tangora
