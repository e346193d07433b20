#include "vocab/windows/settings_dialog.h"

#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/window_placement.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/windows/colour_picker.h"
#include "vocab/windows/release_check_box.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

namespace tangora {

SettingsDialog::SettingsDialog(BrowseSession &session, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("浏览设置"));
    setFixedSize(279, 97);
    setModal(true);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    auto *label = new QLabel(QStringLiteral("自动浏览速度(秒)："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(5, 6, 105, 17);

    speedSlider_ = new QSlider(Qt::Horizontal, this);
    speedSlider_->setObjectName(QStringLiteral("TBAR"));
    speedSlider_->setGeometry(104, 0, 177, 33);
    speedSlider_->setRange(1, 10);
    speedSlider_->setValue(1);
    speedSlider_->setSingleStep(1);
    speedSlider_->setPageStep(2);
    speedSlider_->setTickInterval(1);
    speedSlider_->setTickPosition(QSlider::TicksBelow);
    // Connected after the initial position: until the learner moves the slider the timers
    // keep their own interval and the hint stays empty.
    connect(speedSlider_, &QSlider::valueChanged, this, &SettingsDialog::changeSpeed);

    meaningBox_ = new ReleaseCheckBox(QStringLiteral("汉语词意部分可见"), this);
    meaningBox_->setObjectName(QStringLiteral("CheckBox1"));
    meaningBox_->setGeometry(8, 40, 121, 17);
    meaningBox_->setChecked(true);
    // A box applies when it changes, by mouse or by the space bar, and again at every mouse
    // release on it (a right click applies it without changing it).
    connect(meaningBox_, &QCheckBox::toggled, this, &SettingsDialog::applyMeaningBox);
    connect(meaningBox_, &ReleaseCheckBox::mouseReleased, this, &SettingsDialog::applyMeaningBox);

    wordsBox_ = new ReleaseCheckBox(QStringLiteral("日文单词部分可见"), this);
    wordsBox_->setObjectName(QStringLiteral("CheckBox2"));
    wordsBox_->setGeometry(144, 40, 129, 17);
    wordsBox_->setChecked(true);
    connect(wordsBox_, &QCheckBox::toggled, this, &SettingsDialog::applyWordsBox);
    connect(wordsBox_, &ReleaseCheckBox::mouseReleased, this, &SettingsDialog::applyWordsBox);

    QPushButton *colourButton = orv::makeButton(
        this, QStringLiteral("Button1"), QStringLiteral("设置浏览字体颜色"), {8, 64, 129, 25});
    connect(colourButton, &QPushButton::clicked, this, &SettingsDialog::pickWordColour);
    QPushButton *doneButton = orv::makeButton(this, QStringLiteral("Button2"),
                                              QStringLiteral("一切设置好了"), {144, 64, 129, 25});
    connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    // Qt centres a dialog on its parent, here the browsing window, which may have been moved.
    // Not when it comes back from being minimised: it comes back where it was.
    if (!event->spontaneous()) {
        orv::centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void SettingsDialog::changeSpeed(int position)
{
    speedSlider_->setToolTip(QStringLiteral("%1秒").arg(position));
    session_.setSpeed(position);
}

void SettingsDialog::applyMeaningBox() { session_.setMeaningVisible(meaningBox_->isChecked()); }

void SettingsDialog::applyWordsBox() { session_.setWordsVisible(wordsBox_->isChecked()); }

void SettingsDialog::pickWordColour()
{
    // The dialog opens on the colour last confirmed, black the first time.
    const QColor current =
        session_.wordColour() ? QColor::fromRgb(QRgb(*session_.wordColour())) : QColor(Qt::black);
    if (const std::optional<QColor> picked = ColourPicker::current().pick(this, current)) {
        session_.setWordColour(picked->rgb());
    }
}

} // namespace tangora
