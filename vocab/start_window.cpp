/*
 * Builds the opening window from fixed pixel positions and handles the two ways out of it:
 * entering hides it and brings up form1, leaving closes it. A close, by the second button or by
 * the window system, goes through closeEvent, which ends the event loop. Entering uses hide(),
 * which sends no close event, so the program goes on.
 */
#include "start_window.h"

#include "colours.h"
#include "main_window.h"
#include "controls.h"
#include "window_placement.h"
#include "windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tangora {

TForm4::TForm4(Windows &windows)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      windows_(windows)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Tangora 2005 （ Orvalle 2 ）"));
    // The children have absolute positions and no layout, so they rely on this size: the panel
    // ends at 8 + 585 = 593, the buttons run from 600 to 675.
    setFixedSize(681, 217);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setGeometry(8, 72, 585, 137);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    orv::fillBackground(panel, orv::colours::skyBlue);

    auto *sizes = new QLabel(QStringLiteral("1 级： 8 千多词      2 级： 2 千多词      2 级(补充)： 4 千多词"
                                            "       3 级： 5 百多词      4 级： 7 百多词"),
                             panel);
    sizes->setObjectName(QStringLiteral("Label5"));
    // 17 px high rather than 13: the CJK window font needs the room for its descenders.
    sizes->setGeometry(11, 29, 569, 17);

    auto *enter = new QPushButton(QStringLiteral("进   入"), this);
    enter->setObjectName(QStringLiteral("Button1"));
    enter->setGeometry(600, 72, 75, 103);
    connect(enter, &QPushButton::clicked, this, &TForm4::Button1Click);

    auto *exit = new QPushButton(QStringLiteral("退   出"), this);
    exit->setObjectName(QStringLiteral("Button3"));
    exit->setGeometry(600, 183, 75, 28);
    connect(exit, &QPushButton::clicked, this, &TForm4::Button3Click);
}

void TForm4::showEvent(QShowEvent *event)
{
    // Only the first show centres the window; the call that puts it on top is repeated at every
    // show.
    if (!placed_) {
        placed_ = true;
        orv::centreOnScreen(this);
    }
    orv::makeTopmost(this);
    QWidget::showEvent(event);
}

void TForm4::Button1Click()
{
    // form1 is read at the click, not in the constructor, so it has to be set only by then.
    hide();
    windows_.form1->show();
    windows_.form1->activateWindow();
}

void TForm4::Button3Click() { close(); }

void TForm4::closeEvent(QCloseEvent *event)
{
    // The start window is the main window: closing it ends the program.
    event->accept();
    // Leaves the event loop with code 0 even while other windows are open.
    QCoreApplication::exit(0);
}

} // namespace tangora
