#pragma once

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace pelomi::testing {

// An overlay's controls are made when it is first opened: opens all six by their buttons (the
// drills ask their first kana). An open overlay leaves the buttons it covers disabled, so each
// is closed again before the next is opened; the last one, the katakana word list, stays open.
inline void openEveryOverlay(QWidget *window)
{
    const char *openers[] = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"};
    const char *panels[] = {"Panel2", "Panel3", "Panel6", "Panel7", "Panel4", "Panel5"};
    for (int i = 0; i < 6; ++i) {
        auto *button = window->findChild<QPushButton *>(QLatin1String(openers[i]));
        QVERIFY2(button, openers[i]);
        QTest::mouseClick(button, Qt::LeftButton);
        auto *panel = window->findChild<QFrame *>(QLatin1String(panels[i]));
        QVERIFY2(panel && !panel->isHidden(), panels[i]);
        if (i < 5) {
            panel->hide();
        }
    }
}

} // namespace pelomi::testing
