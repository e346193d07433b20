// The mini word bar: its line, hint, timer, popup menu, level choice and see-through colour key.
#include "test_support.h"

#include "bar_line.h"
#include "gbk_text.h"
#include "mini_bar.h"
#include "word_banks.h"

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

using namespace tangora;

class MiniBarTest : public QObject, public WindowsFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createWindows();
        enterBrowsing(*w);
    }
    void cleanup()
    {
        destroyWindows();
    }

    void menuHasItsItemsInOrder()
    {
        const QStringList expected{QStringLiteral("N1:上一个单词"), QStringLiteral("N2:下一个单词"),
                                   QStringLiteral("N3:"), QStringLiteral("N11:日语 1 级词"),
                                   QStringLiteral("N21:日语 2 级补充词"), QStringLiteral("N22:日语 2 级词"),
                                   QStringLiteral("N31:日语 3 级词"), QStringLiteral("N41:日语 4 级词"),
                                   QStringLiteral("N5:"), QStringLiteral("N4:返      回")};
        QStringList items;
        for (QAction *a : w->form2->popupMenu()->actions()) {
            items << a->objectName() + u':' + a->text();
        }
        QCOMPARE(items, expected);
    }

    void opensAtTopLeftWithTimerAndHandsBack()
    {
        w->form1->Button1Click();
        QVERIFY(!w->form1->isVisible());
        QVERIFY(w->form2->isVisible());
        QVERIFY(w->form2->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w->form2->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(w->form2->pos(), QPoint(33, 0));
        QCOMPARE(w->form2->size(), QSize(910, 28));
        QVERIFY(w->form2->barTimer()->isActive());
        QCOMPARE(w->form2->barTimer()->interval(), 2600);
        QCOMPARE(w->form2->barLine()->text(), QString()); // not rewritten by opening

        w->form2->popupMenu()->findChild<QAction *>(QStringLiteral("N4"))->trigger();
        QVERIFY(!w->form2->isVisible());
        QVERIFY(w->form1->isVisible());
        QVERIFY(!w->form2->barTimer()->isActive());

        // Opened again, and then closed by the system.
        w->form2->move(300, 300);
        w->form1->Button1Click();
        QCOMPARE(w->form2->pos(), QPoint(33, 0));
        QVERIFY(w->form2->barTimer()->isActive());
        QVERIFY(w->form2->close());
        QVERIFY(w->form1->isVisible());
        QVERIFY(!w->form2->barTimer()->isActive());
    }

    void lineWithAndWithoutReading()
    {
        const BankEntry first = bankEntries(Bank::Level4)[0];
        w->form2->ShowBarWord();
        QCOMPARE(w->form2->barLine()->text(),
                 u' ' + orv::fromGbk(first.headword) + QStringLiteral("   ") + orv::fromGbk(first.reading) +
                     QStringLiteral("   ") + orv::fromGbk(first.meaning) + QStringLiteral("   "));
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("1/731"));

        w->form1->levelButton(Bank::Level2Supplement)->setChecked(true);
        const auto entries = bankEntries(Bank::Level2Supplement);
        int k = 1;
        while (!entries[size_t(k - 1)].reading.empty()) {
            ++k;
        }
        w->form1->store().setCursor(k);
        w->form2->ShowBarWord();
        QCOMPARE(w->form2->barLine()->text(), u' ' + orv::fromGbk(entries[size_t(k - 1)].headword) +
                                                   QStringLiteral("   ") + orv::fromGbk(entries[size_t(k - 1)].meaning) +
                                                   QStringLiteral("   "));
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("%1/4205").arg(k));
        QVERIFY(!w->form2->barLine()->wordWrap());
    }

    void stepsFollowTimerAndMenu()
    {
        w->form1->Button1Click();
        w->form2->Timer1Timer();
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("2/731"));
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("2/731"));
        QMenu *menu = w->form2->popupMenu();
        menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
        menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("731/731"));
        menu->findChild<QAction *>(QStringLiteral("N2"))->trigger();
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("1/731"));
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("1/731"));
        // Both timers step the one cursor.
        w->form1->Timer1Timer();
        w->form2->Timer1Timer();
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("3/731"));
    }

    void choosingAnotherLevelLoadsItAndWaitsForTheNextStep()
    {
        w->form1->Button1Click();
        w->form2->Timer1Timer(); // bar shows entry 2 of level 4
        const QString before = w->form2->barLine()->text();
        w->form2->levelAction(3)->trigger(); // 日语 3 级词
        QVERIFY(w->form1->levelButton(Bank::Level3)->isChecked());
        QVERIFY(!w->form1->levelButton(Bank::Level4)->isChecked());
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("1/554"));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(w->form2->levelAction(i)->isChecked(), i == 3);
        }
        QCOMPARE(w->form2->selectedLevelName(), QStringLiteral("日语 3 级词"));
        QCOMPARE(w->form2->barLine()->text(), before);
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("2/731"));
        w->form2->Timer1Timer();
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("2/554"));
    }

    void choosingTheLoadedLevelReloadsIt()
    {
        w->form1->Button1Click();
        w->form2->Timer1Timer();
        w->form2->Timer1Timer();
        w->form2->levelAction(4)->trigger();
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("1/731"));
        QVERIFY(w->form2->levelAction(4)->isChecked());
        QVERIFY(w->form1->levelButton(Bank::Level4)->isChecked());
    }

    void levelOneFromTheMenu()
    {
        w->form2->levelAction(0)->trigger();
        QVERIFY(w->form1->levelButton(Bank::Level1)->isChecked());
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("1/8774"));
        QCOMPARE(w->form2->selectedLevel(), 0);
        QVERIFY(w->form2->levelAction(0)->isChecked());
        QVERIFY(!w->form2->levelAction(4)->isChecked());
    }

    void pureRedIsSeeThrough()
    {
        const QImage strip(QStringLiteral(":/tangora/bar_strip.png"));
        QCOMPARE(strip.size(), QSize(732, 62));
        const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            for (int x = 0; x < rgb.width(); ++x) {
                QVERIFY(QColor(rgb.pixel(x, y)) != QColor(Qt::red));
            }
        }
        w->form1->Button1Click();
        const QRegion mask = w->form2->mask();
        QVERIFY(!mask.contains(QPoint(10, 10)));   // red margin left of the strip
        QVERIFY(!mask.contains(QPoint(900, 14)));  // and right of it
        QVERIFY(mask.contains(QPoint(200, 12)));   // the line
        QVERIFY(mask.contains(QPoint(176, 2)));    // the strip around it
    }

};

QTEST_MAIN(MiniBarTest)
#include "mini_bar_test.moc"
