// What a desktop with a window manager does to tangora's windows: a modal dialog minimised on its
// own, a window minimised before it is handed to. The learner must always be left with a window
// on the screen that takes input.
#include "vocab/tests/shell_fixture.h"

#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_window.h"
#include "vocab/windows/settings_dialog.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>

using namespace tangora;

class HandOverTest : public QObject, public ShellFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createShell();
        enter();
        QVERIFY(QTest::qWaitForWindowActive(&browse()));
    }
    void cleanup() { destroyShell(); }

    // The window manager keeps a transient with its window; the dialog stays a window of its
    // own, modal to the whole program.
    void settingsDialogIsATransientOfTheBrowsingWindow()
    {
        SettingsDialog &dialog = shell->settingsDialog();
        QCOMPARE(dialog.parentWidget(), &browse());
        QVERIFY(dialog.isWindow());
        QCOMPARE(dialog.objectName(), QStringLiteral("TForm5"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("浏览设置"));
        QCOMPARE(dialog.size(), QSize(279, 97));
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowCloseButtonHint |
                                           Qt::MSWindowsFixedSizeDialogHint);
        runModal([&] {
            QCOMPARE(QApplication::activeModalWidget(), &dialog);
            QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
            QCOMPARE(dialog.windowHandle()->transientParent(), browse().windowHandle());
            dialog.close();
        });
    }

    // Minimised on its own, the dialog would leave the browsing window looking active but
    // taking no click: the window goes with it, and the dialog comes back with the window.
    void minimisedDialogComesBackWithItsWindow_data()
    {
        QTest::addColumn<bool>("colourDialog");
        QTest::newRow("settings dialog") << false;
        QTest::newRow("colour dialog over it") << true;
    }

    void minimisedDialogComesBackWithItsWindow()
    {
        QFETCH(bool, colourDialog);
        SettingsDialog &settings = shell->settingsDialog();
        runModal([&] {
            if (colourDialog) {
                QTimer::singleShot(0, this, [&] {
                    auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
                    QVERIFY(dialog);
                    checkKeptWithItsWindow(dialog);
                    QVERIFY(!settings.isMinimized());
                    dialog->reject();
                });
                click(settings, "Button1");
            } else {
                checkKeptWithItsWindow(&settings);
            }
            settings.close();
        });
        QVERIFY(browse().isVisible());
        QVERIFY(!browse().isMinimized());
    }

    // The dialog still open, the learner minimised the browsing window; closing the dialog
    // shows the window again, not an empty screen.
    void closingTheDialogRestoresAMinimisedBrowsingWindow()
    {
        runModal([&] {
            browse().showMinimized();
            QTRY_VERIFY(browse().isMinimized());
            shell->settingsDialog().close();
        });
        QVERIFY(browse().isVisible());
        QVERIFY(!browse().isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), &browse());
    }

    // Every hand-over leaves its window on the screen restored and active, whatever state that
    // window was left in when it was hidden.
    void handOverShowsItsWindowRestoredAndActive_data()
    {
        QTest::addColumn<QString>("handOver");
        QTest::newRow("back to the start window") << "back";
        QTest::newRow("start window enters") << "enter";
        QTest::newRow("to the mini bar") << "bar";
        QTest::newRow("bar back to browsing") << "bar back";
        QTest::newRow("to the search window") << "search";
        QTest::newRow("search back to browsing") << "search back";
    }

    void handOverShowsItsWindowRestoredAndActive()
    {
        QFETCH(QString, handOver);
        QWidget *from = &browse();
        QWidget *to = nullptr;
        if (handOver == "enter") {
            click(browse(), "BTNEXIT");
            from = &shell->startWindow();
            to = &browse();
        } else if (handOver == "bar back") {
            click(browse(), "Button1");
            from = &shell->miniBar();
            to = &browse();
        } else if (handOver == "search back") {
            click(browse(), "Button2");
            from = &shell->searchWindow();
            to = &browse();
        } else {
            to = handOver == "back"  ? static_cast<QWidget *>(&shell->startWindow())
                 : handOver == "bar" ? static_cast<QWidget *>(&shell->miniBar())
                                     : static_cast<QWidget *>(&shell->searchWindow());
        }
        QVERIFY(!to->isVisible());
        to->setWindowState(Qt::WindowMinimized); // as the window was left when hidden
        from->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(from));

        if (handOver == "enter") {
            click(*from, "Button1");
        } else if (handOver == "bar back") {
            find<QAction>(*from, "N4").trigger();
        } else if (handOver == "search back") {
            QVERIFY(from->close());
        } else {
            click(browse(), handOver == "back"  ? "BTNEXIT"
                            : handOver == "bar" ? "Button1"
                                                : "Button2");
        }
        QVERIFY(!from->isVisible());
        QVERIFY(to->isVisible());
        QVERIFY(!to->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), to);
    }

private:
    // Runs body inside the settings dialog's modal loop, opened as "设置" opens it; the body
    // must end the dialog.
    template <typename Body>
    void runModal(Body body)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            body();
            ran = true;
        });
        click(browse(), "Button3");
        QVERIFY(ran);
        QVERIFY(!shell->settingsDialog().isVisible());
    }

    // Minimises a modal dialog as a window manager would, finds its window gone with it, and
    // brings it back with that window.
    void checkKeptWithItsWindow(QDialog *dialog)
    {
        QVERIFY(dialog->isVisible());
        dialog->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(browse().isMinimized());
        QVERIFY(dialog->isMinimized());
        QCoreApplication::processEvents(); // the window system's word on both
        // The learner brings the browsing window back (task bar, Alt+Tab).
        browse().showNormal();
        browse().activateWindow();
        QTRY_VERIFY(!dialog->isMinimized());
        QVERIFY(!browse().isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
    }
};

QTEST_MAIN(HandOverTest)
#include "hand_over_test.moc"
