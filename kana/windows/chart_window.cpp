/*
 * Builds the fixed-size window with two chart halves on one panel, which share one label maker and
 * so one player and one flash. Each half owns its drill; wrong answers from both meet in one slot,
 * which plays a clip through the shared player or falls back to beeps.
 */
#include "kana/windows/chart_window.h"

#include "kana/clips/clips.h"
#include "kana/windows/chart_half.h"
#include "kana/windows/clip_labels.h"
#include "kana/windows/colours.h"
#include "kana/windows/script_layout.h"

#include "common/sound/sound_player.h"
#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/fonts.h"
#include "common/widgets/window_placement.h"

#include <QApplication>
#include <QFrame>

namespace pelomi {

namespace {

constexpr QSize clientSize(858, 465);

} // namespace

ChartWindow::ChartWindow(orv::SoundPlayer *player, KanaDrill::Draw draw, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      beep_([] { QApplication::beep(); }), labels_(std::make_unique<ClipLabels>(player))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Pelomi （ Orvalle 1 ）"));
    setFont(orv::fonts::windowFont());
    setFixedSize(clientSize);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    QFrame *mainPanel =
        orv::makePanel(this, QStringLiteral("Panel1"), QRect(8, 8, 841, 449), colours::buttonFace);
    // Copied rather than moved, because the second half below needs the draw too.
    hiragana_ =
        std::make_unique<ChartHalf>(scriptLayout(Script::Hiragana), mainPanel, *labels_, draw);
    auto *divider = new QWidget(mainPanel);
    divider->setObjectName(QStringLiteral("Shape1"));
    // The panel is 841 wide, so 418 to 422 leaves 418 pixels on the left and 419 on the right;
    // from -2, a height of 451 ends at the panel's bottom, 449.
    divider->setGeometry(418, -2, 4, 451);
    orv::fillBackground(divider, orv::colours::skyBlue);
    katakana_ =
        std::make_unique<ChartHalf>(scriptLayout(Script::Katakana), mainPanel, *labels_, draw);

    for (ChartHalf *half : {hiragana_.get(), katakana_.get()}) {
        connect(&half->drill(), &KanaDrill::answeredWrong, this, &ChartWindow::signalWrongAnswer);
    }
    orv::centreOnScreen(this);
}

// Defined here, where ChartHalf and ClipLabels are complete types, as their unique_ptrs need for
// deletion.
ChartWindow::~ChartWindow() = default;

// The function must be callable: it is invoked without a check for an empty one.
void ChartWindow::setBeeper(std::function<void()> beep) { beep_ = std::move(beep); }

KanaDrill &ChartWindow::drill(Script script)
{
    return (script == Script::Hiragana ? hiragana_ : katakana_)->drill();
}

void ChartWindow::signalWrongAnswer()
{
    // The system bell is silent on most desktops (and absent on Wayland); it is only the
    // fallback for a machine that has no audio output to play the clip on.
    orv::SoundPlayer &player = labels_->player();
    if (player.hasAudioOutput()) {
        player.play(QLatin1String(wrongAnswerClip));
        return;
    }
    for (int i = 0; i < 3; ++i) {
        beep_();
    }
}

} // namespace pelomi
