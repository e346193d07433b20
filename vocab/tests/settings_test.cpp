// The browse settings dialog: timer speed, visible lines on mouse release only, word colour.
#include "test_support.h"

#include "colour_picker.h"
#include "mini_bar.h"
#include "settings_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

using namespace tangora;

namespace {

// Operates the settings dialog form5 and reads the effect from form1 and form2: timer intervals,
// visible word lines and their colour. init makes the windows, enters browsing and looks up the
// slider, which the tests then use until cleanup destroys the windows. A fake picker answers for
// the colour dialog while it is in scope. Button3Click blocks until form5 ends, so whatever ends
// it has to be queued first.
class FakePicker : public ColourPicker {
public:
    // Construction makes this the picker in use, so it must outlive the clicks on the colour
    // button; the destructor takes it out again.
    FakePicker() { install(this); }
    ~FakePicker() override { install(nullptr); }
    std::optional<QColor> pick(QWidget *, const QColor &initial) override
    {
        offered << initial;
        return answer;
    }
    std::optional<QColor> answer;
    QList<QColor> offered;
};

QColor colourOf(QLabel *label) { return label->palette().color(QPalette::WindowText); }

} // namespace

class SettingsTest : public QObject, public WindowsFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createWindows();
        enterBrowsing(*w);
        // Looked up anew for each test, since the slider belongs to windows that cleanup destroys;
        // the old pointer must not be used in between.
        slider = w->form5->findChild<QSlider *>(QStringLiteral("TBAR"));
    }
    void cleanup()
    {
        destroyWindows();
    }

    void untouchedSliderKeepsBothTimersAt2600()
    {
        // With form5 as the context object the lambda is dropped should the dialog be destroyed
        // first. The zero timer fires once the modal loop of Button3Click runs.
        QTimer::singleShot(0, w->form5, [this] {
            w->form5->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        });
        w->form1->Button3Click(); // modal until "一切设置好了"
        QCOMPARE(w->form1->autoBrowseTimer()->interval(), 2600);
        QCOMPARE(w->form2->barTimer()->interval(), 2600);
        QCOMPARE(slider->value(), 1);
        QCOMPARE(slider->toolTip(), QString());
        QVERIFY(w->form1->isVisible());
    }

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
        w->form5->show();
        slider->setValue(position == 1 ? 2 : 1); // a change is needed to reach position 1
        slider->setValue(position);
        QCOMPARE(slider->toolTip(), QStringLiteral("%1秒").arg(position));
        QCOMPARE(w->form1->autoBrowseTimer()->interval(), interval);
        QCOMPARE(w->form2->barTimer()->interval(), interval);
    }

    void arrowKeyOnARunningTimerKeepsItRunning()
    {
        w->form1->autoBrowseTimer()->start();
        w->form5->show();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), 2);
        // Two positions at 968 ms each. A new interval on a running QTimer restarts its count but
        // leaves it active.
        QCOMPARE(w->form1->autoBrowseTimer()->interval(), 1936);
        QVERIFY(w->form1->autoBrowseTimer()->isActive());
        QVERIFY(!w->form2->barTimer()->isActive());
    }

    void linesFollowTheBoxesOnMouseReleaseOnly()
    {
        w->form5->show();
        auto *meaningBox = w->form5->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
        auto *wordBox = w->form5->findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
        QTest::mouseClick(meaningBox, Qt::LeftButton);
        QVERIFY(!meaningBox->isChecked());
        // isHidden reads the line's own flag, so the result does not depend on whether form1
        // itself is on screen.
        QVERIFY(w->form1->wordLine(2)->isHidden());
        QVERIFY(!w->form1->wordLine(0)->isHidden());

        wordBox->setFocus();
        // Space toggles the box without a mouse release, so the line stays as it was until a later
        // release applies the unchecked state.
        QTest::keyClick(wordBox, Qt::Key_Space);
        QVERIFY(!wordBox->isChecked());
        QVERIFY(!w->form1->wordLine(0)->isHidden()); // keyboard toggles the box alone
        QTest::mouseClick(wordBox, Qt::RightButton); // any release applies, without toggling
        QVERIFY(!wordBox->isChecked());
        QVERIFY(w->form1->wordLine(0)->isHidden());
        QVERIFY(w->form1->wordLine(1)->isHidden());

        // Browsing goes on with every line hidden.
        w->form1->BTNNEXTClick();
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("2/731"));
        QTest::mouseClick(meaningBox, Qt::LeftButton);
        QVERIFY(!w->form1->wordLine(2)->isHidden());
    }

    void colourConfirmRecoloursAllLinesCancelChangesNothing()
    {
        FakePicker picker;
        QCOMPARE(colourOf(w->form1->wordLine(2)), QColor(0, 0, 128));
        auto *button = w->form5->findChild<QPushButton *>(QStringLiteral("Button1"));
        picker.answer = QColor(0, 128, 0);
        button->click();
        for (int line = 0; line < 3; ++line) {
            QCOMPARE(colourOf(w->form1->wordLine(line)), QColor(0, 128, 0));
        }
        // An empty answer means cancel: the lines keep the green, and the pick is still recorded,
        // which makes two offers in the list below.
        picker.answer.reset();
        button->click();
        QCOMPARE(colourOf(w->form1->wordLine(2)), QColor(0, 128, 0));
        QCOMPARE(picker.offered, (QList<QColor>{QColor(Qt::black), QColor(0, 128, 0)}));
        // The bar keeps its own colour.
        QCOMPARE(colourOf(w->form2->barLine()), QColor(Qt::black));
    }

    void closeBoxEndsTheDialogLikeDone()
    {
        QTimer::singleShot(0, w->form5, [this] {
            // The slider acts at once, setting 4 × 968 = 3872 ms, so ending the dialog by its
            // close box loses nothing.
            slider->setValue(4);
            w->form5->close();
        });
        w->form1->Button3Click();
        QVERIFY(!w->form5->isVisible());
        QVERIFY(w->form1->isVisible());
        QCOMPARE(w->form2->barTimer()->interval(), 3872);
    }

private:
    QSlider *slider = nullptr;
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
