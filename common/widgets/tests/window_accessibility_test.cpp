/*
 * Checks the role and name that Qt reports to accessibility tools once orv::exposeWindowRoles has
 * installed its factory. The factory goes in before the first test and stays for the whole
 * process, so both tests run with it. A table-driven test shows windows of several kinds and flags
 * and queries their interfaces; the other covers widgets the factory turns down, which fall
 * through to Qt's own interfaces.
 */
#include "common/widgets/window_accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace orv {
// Stand-ins for the programs' own window classes.
class SampleWindow : public QWidget {
    Q_OBJECT
};
// Q_OBJECT gives the class its own name, orv::SampleDialog. Without it the meta-object would say
// QDialog, and the factory turns down names that begin with Q, except QWidget.
class SampleDialog : public QDialog {
    Q_OBJECT
};
} // namespace orv

class WindowAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { orv::exposeWindowRoles(); }

    void windowsHaveTheirRoleAndTitle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Qt::WindowFlags>("flags");
        QTest::addColumn<int>("role");
        QTest::newRow("window") << "window" << Qt::WindowFlags() << int(QAccessible::Window);
        QTest::newRow("frameless topmost window (the start window, the bar)")
            << "window" << (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
            << int(QAccessible::Window);
        QTest::newRow("tool window")
            << "window" << Qt::WindowFlags(Qt::Tool) << int(QAccessible::Window);
        QTest::newRow("dialog") << "dialog" << Qt::WindowFlags() << int(QAccessible::Dialog);
        QTest::newRow("bare QWidget window")
            << "bare" << Qt::WindowFlags() << int(QAccessible::Window);
    }

    void windowsHaveTheirRoleAndTitle()
    {
        QFETCH(QString, kind);
        QFETCH(Qt::WindowFlags, flags);
        QFETCH(int, role);
        std::unique_ptr<QWidget> window;
        if (kind == QLatin1String("dialog")) {
            window = std::make_unique<orv::SampleDialog>();
        } else if (kind == QLatin1String("bare")) {
            window = std::make_unique<QWidget>();
        } else {
            window = std::make_unique<orv::SampleWindow>();
        }
        // The flags are added to those the constructor set, so the dialog stays a dialog. For the
        // tool row, Qt::Window (0x1) combined with Qt::Tool (0xb) gives Qt::Tool.
        window->setWindowFlags(window->windowFlags() | flags);
        window->setWindowTitle(QStringLiteral("Tangora 2005"));
        auto *label = new QLabel(QStringLiteral("会う"), window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // QAccessible owns the interface and keeps it in its cache, so it is not deleted here.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY(face);
        QCOMPARE(int(face->role()), role);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Tangora 2005"));
        // Still the same window to the tools: its controls are its children.
        QVERIFY(face->indexOfChild(QAccessible::queryAccessibleInterface(label)) >= 0);
        QCOMPARE(int(QAccessible::queryAccessibleInterface(label)->role()),
                 int(QAccessible::StaticText));
    }

    void otherWidgetsKeepQtsInterfaces()
    {
        orv::SampleWindow window;
        auto *pane = new orv::SampleWindow;
        // setParent clears the window flag, so isWindow() turns false and the factory returns null
        // for the pane.
        pane->setParent(&window); // one of ours, but not a window
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tangora 2005"), QStringLiteral("x"));
        QMenu menu;
        QCOMPARE(int(QAccessible::queryAccessibleInterface(pane)->role()),
                 int(QAccessible::Client));
        // A message box is a dialog window too, but its class name begins with Q. The menu below
        // is turned down earlier, for its type Qt::Popup.
        QCOMPARE(int(QAccessible::queryAccessibleInterface(&box)->role()),
                 int(QAccessible::AlertMessage));
        QCOMPARE(int(QAccessible::queryAccessibleInterface(&menu)->role()),
                 int(QAccessible::PopupMenu));
    }
};

QTEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"
