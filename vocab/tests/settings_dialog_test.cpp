// The browse settings dialog: timer speed, visible lines, word colour, and how it ends.
#include "vocab/tests/shell_fixture.h"

#include "vocab/windows/colour_picker.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/settings_dialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QSlider>

using namespace tangora;

namespace {

// Takes the place of the real colour dialog for as long as it lives, so a test must create it
// before clicking the button that asks for a colour.
class FakePicker : public ColourPicker {
public:
    FakePicker() { install(this); }
    ~FakePicker() override { install(nullptr); }
    std::optional<QColor> pick(QWidget *, const QColor &initial) override
    {
        // Noted before the answer is given, so a cancelled pick is recorded too.
        offered << initial;
        return answer;
    }
    // Empty stands for a cancelled pick; a colour stands for a confirmed one.
    std::optional<QColor> answer;
    QList<QColor> offered;
};

QColor colourOf(QLabel &label) { return label.palette().color(QPalette::WindowText); }

} // namespace

// QObject has to come first among the bases, as moc requires; ShellFixture adds the windows and
// the helpers that drive them.
class SettingsDialogTest : public QObject, public ShellFixture {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so slider, box and colour
    // changes do not carry over.
    void init()
    {
        createShell();
        enter();
    }
    void cleanup() { destroyShell(); }

    void untouchedSliderKeepsBothTimersAt2600()
    {
        // Queued before the click below, because that click does not return while the dialog is
        // open. The dialog's own event loop runs this and ends it.
        QTimer::singleShot(0, &dialog(), [this] { click(dialog(), "Button2"); });
        click(browse(), "Button3"); // modal until "一切设置好了"
        QVERIFY(!dialog().isVisible());
        // Position 1 would give 968 ms, so 2600 shows that opening and closing the dialog does not
        // apply the slider's position.
        QCOMPARE(timerOf(browse()).interval(), 2600);
        QCOMPARE(timerOf(shell->miniBar()).interval(), 2600);
        QCOMPARE(slider().value(), 1);
        QCOMPARE(slider().toolTip(), QString());
        QVERIFY(browse().isVisible());
    }

    // Each position is worth 968 ms: 3 gives 3 × 968 = 2904.
    void sliderSetsBothTimers_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("interval");
        QTest::newRow("1") << 1 << 968;
        QTest::newRow("3") << 3 << 2904;
        QTest::newRow("10") << 10 << 9680;
    }
    void sliderSetsBothTimers()
    {
        QFETCH(int, position);
        QFETCH(int, interval);
        // Shown with show(), not through Button3, so the call returns at once and the test can go
        // on.
        dialog().show();
        slider().setValue(position == 1 ? 2 : 1); // a change is needed to reach position 1
        slider().setValue(position);
        // The tool tip names the position as whole seconds, though the interval is slightly
        // shorter: 3秒 goes with 2904 ms.
        QCOMPARE(slider().toolTip(), QStringLiteral("%1秒").arg(position));
        QCOMPARE(timerOf(browse()).interval(), interval);
        QCOMPARE(timerOf(shell->miniBar()).interval(), interval);
    }

    // Both step timers keep their interval to within a few milliseconds, from the start and
    // from step to step: coarse timers put the steps on whole seconds (2.00 s apart at position
    // 2, 4.00 s at 4).
    void timersStepAtTheirInterval_data()
    {
        QTest::addColumn<int>("position"); // 0: the slider left alone
        QTest::addColumn<int>("interval");
        QTest::newRow("untouched") << 0 << 2600;
        QTest::newRow("2") << 2 << 1936;
        QTest::newRow("4") << 4 << 3872;
    }
    void timersStepAtTheirInterval()
    {
        QFETCH(int, position);
        QFETCH(int, interval);
        // Position 0 skips the dialog, which leaves the starting interval of 2600 ms.
        if (position) {
            dialog().show();
            slider().setValue(position);
            click(dialog(), "Button2");
        }
        QElapsedTimer clock;
        QList<qint64> browseSteps;
        QList<qint64> barSteps;
        connect(&timerOf(browse()), &QTimer::timeout, this,
                [&] { browseSteps << clock.elapsed(); });
        connect(&timerOf(shell->miniBar()), &QTimer::timeout, this,
                [&] { barSteps << clock.elapsed(); });
        // Started just before the timers, so the first reading is the length of the first step.
        clock.start();
        QTest::mouseClick(&find<QCheckBox>(browse(), "ATBROWSE"), Qt::LeftButton);
        click(browse(), "Button1"); // the bar, whose timer runs beside the hidden window's
        // Two steps need two intervals, and the third is slack: at 2600 ms the second step is due
        // at 5200 and the wait ends at 7800.
        QTRY_VERIFY_WITH_TIMEOUT(browseSteps.size() >= 2 && barSteps.size() >= 2, 3 * interval);
        for (const QList<qint64> &steps : {browseSteps, barSteps}) {
            // The second step is measured from the first, not from the start. At 1936 ms, steps at
            // 1940 and 3880 pass, being 4 ms late each; a first step at 2000 is 64 ms late and
            // fails.
            QVERIFY2(qAbs(steps[0] - interval) <= 25 && qAbs(steps[1] - steps[0] - interval) <= 25,
                     qPrintable(QStringLiteral("steps at %1 and %2 ms, due every %3 ms")
                                    .arg(steps[0])
                                    .arg(steps[1])
                                    .arg(interval)));
        }
    }

    void arrowKeyOnARunningTimerKeepsItRunning()
    {
        QTest::mouseClick(&find<QCheckBox>(browse(), "ATBROWSE"), Qt::LeftButton);
        QVERIFY(timerOf(browse()).isActive());
        dialog().show();
        slider().setFocus();
        QTest::keyClick(&slider(), Qt::Key_Right);
        QCOMPARE(slider().value(), 2);
        // The new interval must neither stop the running timer nor start the bar's idle one.
        QCOMPARE(timerOf(browse()).interval(), 1936);
        QVERIFY(timerOf(browse()).isActive());
        QVERIFY(!timerOf(shell->miniBar()).isActive());
    }

    // The lines follow a box changed by mouse or by the space bar.
    void linesFollowTheBoxes()
    {
        dialog().show();
        // CheckBox1 governs the CNMEAN line, CheckBox2 both JPJM and JPHZ.
        auto &meaningBox = find<QCheckBox>(dialog(), "CheckBox1");
        auto &wordBox = find<QCheckBox>(dialog(), "CheckBox2");
        QTest::mouseClick(&meaningBox, Qt::LeftButton);
        QVERIFY(!meaningBox.isChecked());
        QVERIFY(find<QLabel>(browse(), "CNMEAN").isHidden());
        QVERIFY(!find<QLabel>(browse(), "JPJM").isHidden());

        wordBox.setFocus();
        QTest::keyClick(&wordBox, Qt::Key_Space);
        QVERIFY(!wordBox.isChecked());
        QVERIFY(find<QLabel>(browse(), "JPJM").isHidden());
        QVERIFY(find<QLabel>(browse(), "JPHZ").isHidden());
        QTest::mouseClick(&wordBox, Qt::RightButton); // a right click toggles nothing
        QVERIFY(!wordBox.isChecked());
        QVERIFY(find<QLabel>(browse(), "JPJM").isHidden());
        QTest::keyClick(&wordBox, Qt::Key_Space);
        QVERIFY(!find<QLabel>(browse(), "JPJM").isHidden());
        // Leaves both boxes unchecked, which the next step relies on.
        QTest::keyClick(&wordBox, Qt::Key_Space);

        // Browsing goes on with every line hidden.
        click(browse(), "BTNNEXT");
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("2/731"));
        QTest::mouseClick(&meaningBox, Qt::LeftButton);
        QVERIFY(!find<QLabel>(browse(), "CNMEAN").isHidden());
    }

    void colourConfirmRecoloursAllLinesCancelChangesNothing()
    {
        FakePicker picker;
        QCOMPARE(colourOf(find<QLabel>(browse(), "CNMEAN")), QColor(0, 0, 128));
        picker.answer = QColor(0, 128, 0);
        // The dialog is never shown here; click() works on a hidden button as long as it is
        // enabled.
        click(dialog(), "Button1");
        for (const char *line : {"JPJM", "JPHZ", "CNMEAN"}) {
            QCOMPARE(colourOf(find<QLabel>(browse(), line)), QColor(0, 128, 0));
        }
        picker.answer.reset();
        click(dialog(), "Button1");
        QCOMPARE(colourOf(find<QLabel>(browse(), "CNMEAN")), QColor(0, 128, 0));
        // The cancelled pick was still offered the colour confirmed before it. The first offer is
        // black although CNMEAN was (0, 0, 128), so it does not come from that line.
        QCOMPARE(picker.offered, (QList<QColor>{QColor(Qt::black), QColor(0, 128, 0)}));
        // The bar keeps its own colour.
        QCOMPARE(colourOf(find<QLabel>(shell->miniBar(), "ll")), QColor(Qt::black));
    }

    void closeBoxEndsTheDialogLikeDone()
    {
        // Queued first for the same reason as in the untouched slider test. Closing keeps the new
        // position: 4 × 968 = 3872.
        QTimer::singleShot(0, &dialog(), [this] {
            slider().setValue(4);
            dialog().close();
        });
        click(browse(), "Button3");
        QVERIFY(!dialog().isVisible());
        QVERIFY(browse().isVisible());
        QCOMPARE(timerOf(shell->miniBar()).interval(), 3872);
    }

private:
    SettingsDialog &dialog() { return shell->settingsDialog(); }
    QSlider &slider() { return find<QSlider>(dialog(), "TBAR"); }
    // Both windows call their timer Timer1, so the window passed in decides which one is meant.
    static QTimer &timerOf(QWidget &window) { return find<QTimer>(window, "Timer1"); }
};

// Supplies a main() with a QApplication, which widgets need.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
