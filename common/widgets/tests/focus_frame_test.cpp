// The focus frame: once the focus has been moved by keyboard, the focused control shows a
// frame a learner sees, dark on the windows' light colours, and the slider one at all.
#include "common/widgets/clear_focus_style.h"
#include "common/widgets/colours.h"
#include "common/widgets/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// Pixels dark in the second picture that were not dark in the first.
int newlyDark(const QImage &before, const QImage &after)
{
    // The sum of the three channels runs from 0 to 765: a grey of 83 (249) is dark, one of 84
    // (252) is not.
    const auto dark = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) < 250; };
    int count = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // Adds 1 where both conditions hold. Both pictures must have the same size, as two
            // grabs of one control do.
            count += dark(after.pixel(x, y)) && !dark(before.pixel(x, y));
        }
    }
    return count;
}

} // namespace

// Each row puts one control beside a button, takes its picture without the focus, moves the focus
// to it with Tab and takes a second picture. The frame is whatever turned dark in between.
class FocusFrameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(new orv::ClearFocusStyle); }

    void focusedControlShowsAFrame_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        // The sizes of the windows' controls.
        QTest::newRow("button") << "button" << QRect(60, 10, 44, 23);
        QTest::newRow("small button") << "button" << QRect(60, 10, 33, 18);
        QTest::newRow("check box") << "check box" << QRect(60, 10, 121, 17);
        QTest::newRow("radio button") << "radio button" << QRect(60, 10, 185, 17);
        QTest::newRow("slider") << "slider" << QRect(60, 10, 177, 33);
        QTest::newRow("grid") << "grid" << QRect(60, 10, 200, 80);
    }
    void focusedControlShowsAFrame()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QWidget window;
        window.resize(300, 100);
        orv::fillBackground(&window, orv::colours::skyBlue);
        // Holds the focus while the first picture is taken. It is made before the control, and Tab
        // follows the order in which the widgets were made.
        QPushButton *first =
            orv::makeButton(&window, QStringLiteral("first"), QStringLiteral("A"), {8, 10, 40, 23});
        // The view does not take ownership of its model, so the model can live on the stack.
        QStandardItemModel cells(3, 2);
        QWidget *control = nullptr;
        if (kind == QLatin1String("button")) {
            control = orv::makeButton(&window, QStringLiteral("control"), QStringLiteral("查询"),
                                      geometry);
        } else if (kind == QLatin1String("check box")) {
            control = new QCheckBox(QStringLiteral("汉语词意部分可见"), &window);
        } else if (kind == QLatin1String("radio button")) {
            control = new QRadioButton(QStringLiteral("国际日语能力考试 1 级单词"), &window);
        } else if (kind == QLatin1String("slider")) {
            auto *slider = new QSlider(Qt::Horizontal, &window);
            slider->setRange(1, 10);
            slider->setTickPosition(QSlider::TicksBelow);
            control = slider;
        } else {
            auto *grid = new QTableView(&window);
            grid->setModel(&cells);
            control = grid;
        }
        control->setGeometry(geometry);
        window.show();
        window.activateWindow();
        // Without an active window no widget has the focus, and focusWidget() would be null below.
        // Both pictures are also taken with the window active, so its state adds no difference
        // between them.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        const QImage before = control->grab().toImage();
        // A real key press rather than setFocus(): the frame is for focus moved by keyboard.
        QTest::keyClick(first, Qt::Key_Tab);
        // Makes sure that the control in the pictures is the one Tab reached.
        QCOMPARE(QApplication::focusWidget(), control);
        const QImage after = control->grab().toImage();
        const int frame = newlyDark(before, after);
        // A closed frame one pixel wide round the smallest control, 33 by 18, has 98 pixels, so 20
        // still allows for one that is inset or broken, but not for a few stray pixels.
        QVERIFY2(frame >= 20, qPrintable(QStringLiteral("%1 pixels of a frame").arg(frame)));
    }
};

QTEST_MAIN(FocusFrameTest)
#include "focus_frame_test.moc"
