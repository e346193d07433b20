/*
 * Builds one drill panel and keeps it in step with a KanaDrill. The constructor lays out three
 * boxes, fills them from the drill's present state and connects both directions: clicks, keys and
 * menu items call the drill, and the drill's signals call the show methods. Nothing here judges an
 * answer or counts time; an answer label only hands over its number. showKana() and showTally()
 * read the drill afresh, while showCounter() uses the values its signal carries.
 */
#include "kana/windows/drill_overlay.h"

#include "kana/rules/chart_grid.h"
#include "kana/rules/kana_drill.h"
#include "kana/windows/clip_labels.h"
#include "kana/windows/em_line_label.h"
#include "kana/windows/form_parts.h"
#include "kana/windows/sound_label.h"

#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/fonts.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace pelomi {

using orv::fonts::Face;
using orv::fonts::pixelFont;

namespace {

// The drill's kana label as designed, before the first kana is asked.
constexpr int designedKana = 2;
// In place of the kana while the learner is to hear it.
const QString hiddenKanaMark = QStringLiteral("？");

const QColor &counterColour(bool late)
{
    return late ? orv::colours::red : orv::colours::windowText;
}

} // namespace

// No parent is passed to QObject, so the panel does not delete the overlay; its maker owns it.
// names_ refers to layout.drill and drill_ to the caller's drill, so both must outlive it.
DrillOverlay::DrillOverlay(QWidget *panel, const ScriptLayout &layout, KanaDrill &drill,
                           ClipLabels &labels)
    : panel_(panel), names_(layout.drill), script_(layout.script), drill_(drill)
{
    const QFont bigFont = pixelFont(Face::Mincho, 181, true);

    // The boxes line up: this one ends at y 8 + 217 = 225, and the counter box, from 232, ends at
    // 441 like the answer box beside them.
    kanaBox_ = orv::makeGroupBox(panel, QLatin1String(names_.kanaBox), {}, QRect(8, 8, 193, 217));
    kana_ = makeTextLabel(kanaBox_, names_.kanaLabel, QString(), bigFont, orv::colours::windowText,
                          QRect(8, 16, 177, 193));
    // Fills the empty label at once, since the signals connected below report only later changes.
    showKana();
    // The ways of drilling, from the box's context menu (the Menu key on the focused kana).
    kana_->setFocusPolicy(Qt::TabFocus);
    // One click in the box, on the kana or beside it, is one replay.
    kana_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The items belong to the panel, not to the menu, so they and their ticks outlast each menu.
    listening_ = new QAction(QStringLiteral("听音练习"), panel);
    listening_->setObjectName(QStringLiteral("listeningAction"));
    revisiting_ = new QAction(QStringLiteral("答错的假名多练几次"), panel);
    revisiting_->setObjectName(QStringLiteral("revisitingAction"));
    for (QAction *item : {listening_, revisiting_}) {
        item->setCheckable(true);
    }
    // Ticked before the connections are made, so that taking over the drill's state does not call
    // its setters.
    listening_->setChecked(drill_.isListening());
    revisiting_->setChecked(drill_.isRevisiting());
    connect(listening_, &QAction::toggled, &drill_, &KanaDrill::setListening);
    connect(revisiting_, &QAction::toggled, this, [this](bool on) {
        drill_.setRevisiting(on);
        showTally();
    });
    // Slots run in the order of connection, so setListening has run before showTally asks the
    // drill.
    connect(listening_, &QAction::toggled, this, &DrillOverlay::showTally);
    for (QWidget *w : {static_cast<QWidget *>(kanaBox_), static_cast<QWidget *>(kana_)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The point is in the coordinates of the widget that sent it, so each connection keeps its
        // own w for mapToGlobal().
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &at) { openOptions(w->mapToGlobal(at)); });
        w->installEventFilter(this);
    }
    showTally();

    QGroupBox *counterBox =
        orv::makeGroupBox(panel, QLatin1String(names_.counterBox), {}, QRect(8, 232, 193, 209));
    counter_ = makeTextLabel(counterBox, names_.counterLabel, QString::number(drill_.seconds()),
                             bigFont, counterColour(drill_.isLate()), QRect(0, 16, 193, 185));
    // EmLineLabel starts left-aligned and takes the horizontal alignment while laying out, so it
    // is changed before the first paint.
    counter_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QGroupBox *answers =
        orv::makeGroupBox(panel, QLatin1String(names_.answerBox),
                          QStringLiteral("请选择正确的读音"), QRect(208, 8, 201, 433));
    const QFont answerFont = pixelFont(Face::Song, 16);
    for (const GridCell &cell : answerGrid()) {
        const QString clip = QString::fromLatin1(kanaEntry(cell.number).clip);
        auto *label = new SoundLabel(clip, answers);
        label->setObjectName(QLatin1String(names_.answerPrefix) + clip);
        label->setHint(clip);
        // The tag carries the kana's number back: a click on the label with tag 5 calls
        // drill_.answer(5).
        label->setTag(cell.number);
        label->setFont(answerFont);
        orv::setFontColour(label, orv::colours::windowText);
        label->setGeometry(gridColumnX[cell.column], gridRowY(cell.row), 25, 21);
        labels.flashWhilePressed(label);
        connect(label, &ClickableLabel::clicked, this,
                [this](ClickableLabel *answer) { drill_.answer(answer->tag()); });
    }
    back_ = orv::makeButton(answers, QLatin1String(names_.back), backButtonText(),
                            QRect(126, 400, 67, 25));
    // Only hides: the widgets and their connections stay for the next opening.
    connect(back_, &QPushButton::clicked, panel, &QWidget::hide);

    connect(&drill_, &KanaDrill::kanaShown, this, &DrillOverlay::showKana);
    connect(&drill_, &KanaDrill::kanaHiddenChanged, this, &DrillOverlay::showKana);
    connect(&drill_, &KanaDrill::tallyChanged, this, &DrillOverlay::showTally);
    connect(&drill_, &KanaDrill::counterChanged, this, &DrillOverlay::showCounter);
}

void DrillOverlay::openOptions(const QPoint &at)
{
    // Made for each opening, so that it is no control of the panel while it is closed.
    auto *menu = new QMenu(panel_->window());
    menu->setObjectName(QLatin1String(names_.kanaBox) + QStringLiteral("Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A menu is a window of its own, which does not inherit its parent's font.
    menu->setFont(panel_->window()->font());
    menu->addAction(listening_);
    menu->addAction(revisiting_);
    // popup() returns at once, so the menu has to live on the heap until closing deletes it.
    menu->popup(at);
}

void DrillOverlay::showKana()
{
    const int shown = drill_.current() != 0 ? drill_.current() : designedKana;
    const bool hidden = drill_.isKanaHidden();
    kana_->setText(hidden ? hiddenKanaMark : kanaText(kanaEntry(shown), script_));
    // A screen reader says what the mark stands for; a shown kana is named by its text.
    kana_->setAccessibleName(hidden ? QStringLiteral("听音练习") : QString());
}

void DrillOverlay::showTally()
{
    const bool chosen = drill_.isListening() || drill_.isRevisiting();
    kanaBox_->setToolTip(chosen ? QStringLiteral("本次答对 %1 次，答错 %2 次")
                                      .arg(drill_.rightCount())
                                      .arg(drill_.wrongCount())
                                : QString());
}

void DrillOverlay::showCounter(int seconds, bool late)
{
    orv::setFontColour(counter_, counterColour(late));
    counter_->setText(QString::number(seconds));
}

bool DrillOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The mouse passes through the kana to its box; the keys come to the focused kana.
    if (watched == kanaBox_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        drill_.replay();
    } else if (watched == kana_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            drill_.replay();
            // Swallowed, so that the label does not handle the key as well; other keys, such as
            // Tab, pass on.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelomi
