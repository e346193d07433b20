#pragma once

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace pelomi::testing {

// An overlay's controls are made when it is first opened: opens all six by their buttons (the
// drills ask their first kana).
inline void openEveryOverlay(QWidget *window)
{
    for (const char *opener : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"}) {
        auto *button = window->findChild<QPushButton *>(QLatin1String(opener));
        QVERIFY2(button, opener);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace pelomi::testing
