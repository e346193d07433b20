/*
 * A modal dialog whose controls write straight into the main window's word lines and into the
 * auto-browse timers of the main window and the bar. There is no apply step and nothing to undo:
 * by the time the dialog ends, its changes are already in effect. The controls start from fixed
 * values and do not read the state of the windows they steer. However the dialog is finished,
 * done() brings the main window forward again.
 */
#include "settings_dialog.h"

#include "colour_picker.h"
#include "colours.h"
#include "main_window.h"
#include "mini_bar.h"
#include "release_check_box.h"
#include "controls.h"
#include "windows.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace tangora {

TForm5::TForm5(Windows &windows)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      windows_(windows)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("浏览设置"));
    setFixedSize(279, 97);
    setModal(true);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    auto *label = new QLabel(QStringLiteral("自动浏览速度(秒)："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(5, 6, 105, 17);

    tbar_ = new QSlider(Qt::Horizontal, this);
    tbar_->setObjectName(QStringLiteral("TBAR"));
    tbar_->setGeometry(104, 0, 177, 33);
    tbar_->setRange(1, 10);
    // This position does not describe the timers' first interval, which is 2600 ms for the bar.
    // The slider reports only real changes, so staying at 1 leaves the timers alone.
    tbar_->setValue(1);
    tbar_->setSingleStep(1);
    tbar_->setPageStep(2);
    tbar_->setTickInterval(1);
    tbar_->setTickPosition(QSlider::TicksBelow);
    // Connected after the initial position: until the learner moves the slider the timers
    // keep their own interval and the hint stays empty.
    connect(tbar_, &QSlider::valueChanged, this, &TForm5::TBARChange);

    checkBox1_ = new ReleaseCheckBox(QStringLiteral("汉语词意部分可见"), this);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setGeometry(8, 40, 121, 17);
    checkBox1_->setChecked(true);
    connect(checkBox1_, &ReleaseCheckBox::mouseReleased, this, &TForm5::CheckBox1MouseUp);

    checkBox2_ = new ReleaseCheckBox(QStringLiteral("日文单词部分可见"), this);
    checkBox2_->setObjectName(QStringLiteral("CheckBox2"));
    checkBox2_->setGeometry(144, 40, 129, 17);
    checkBox2_->setChecked(true);
    connect(checkBox2_, &ReleaseCheckBox::mouseReleased, this, &TForm5::CheckBox2MouseUp);

    auto *colourButton = new QPushButton(QStringLiteral("设置浏览字体颜色"), this);
    colourButton->setObjectName(QStringLiteral("Button1"));
    colourButton->setGeometry(8, 64, 129, 25);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then open
    // the colour picker.
    colourButton->setAutoDefault(false);
    connect(colourButton, &QPushButton::clicked, this, &TForm5::Button1Click);

    auto *doneButton = new QPushButton(QStringLiteral("一切设置好了"), this);
    doneButton->setObjectName(QStringLiteral("Button2"));
    doneButton->setGeometry(144, 64, 129, 25);
    doneButton->setAutoDefault(false);
    connect(doneButton, &QPushButton::clicked, this, &TForm5::Button2Click);
}

// Both timers get the same period, so browsing keeps its speed when the learner changes windows. A
// step is 968 ms: position 5 gives 4840 ms, shown as 5 seconds in the hint.
void TForm5::TBARChange(int position)
{
    tbar_->setToolTip(QStringLiteral("%1秒").arg(position));
    // setInterval restarts a running timer, so the new period counts from now.
    windows_.form1->autoBrowseTimer()->setInterval(position * millisecondsPerStep);
    windows_.form2->barTimer()->setInterval(position * millisecondsPerStep);
}

void TForm5::CheckBox1MouseUp()
{
    // Copies the state of the box instead of toggling the line, so the two cannot drift apart. The
    // box must have taken its new state before it reports the release.
    windows_.form1->wordLine(2)->setVisible(checkBox1_->isChecked());
}

void TForm5::CheckBox2MouseUp()
{
    // One box governs two lines, which are shown and hidden together.
    windows_.form1->wordLine(0)->setVisible(checkBox2_->isChecked());
    windows_.form1->wordLine(1)->setVisible(checkBox2_->isChecked());
}

void TForm5::Button1Click()
{
    const std::optional<QColor> picked = ColourPicker::current().pick(this, colour_);
    // No colour was picked: the remembered colour and the lines stay as they are.
    if (!picked) {
        return;
    }
    colour_ = *picked;
    for (int line : {2, 0, 1}) {
        QLabel *label = windows_.form1->wordLine(line);
        // The palette is copied, changed in one role and set back, which keeps the label's other
        // colours.
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour_);
        label->setPalette(pal);
    }
}

void TForm5::Button2Click() { accept(); }

// accept(), reject(), Escape and the title bar's close button all arrive here, so this one
// override covers every ending. The base call comes first: it hides the dialog before the main
// window is shown.
void TForm5::done(int result)
{
    QDialog::done(result);
    windows_.form1->show();
}

} // namespace tangora
