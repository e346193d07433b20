/*
 * Builds one script's half of the window: the charts and notes on the main panel, and three
 * overlays for readings, drill and words. The overlay panels exist from the start, but their
 * contents are made at the first opening and then kept. Opening just shows a panel; the event
 * filter sees the show or hide and then disables or enables the chart and moves the focus, whoever
 * caused it. The drill object lives here rather than in its overlay, and a timer of the window
 * feeds it one tick a second while it counts.
 */
#include "kana/windows/chart_half.h"

#include "kana/windows/clip_labels.h"
#include "kana/windows/colours.h"
#include "kana/windows/drill_overlay.h"
#include "kana/windows/em_line_label.h"
#include "kana/windows/form_parts.h"
#include "kana/windows/script_layout.h"
#include "kana/windows/sound_label.h"
#include "kana/windows/special_readings_overlay.h"
#include "kana/windows/stroke_order_popup.h"
#include "kana/windows/word_list_overlay.h"

#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/fonts.h"

#include "common/sound/sound_player.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace pelomi {

using orv::fonts::Face;
using orv::fonts::pixelFont;

namespace {

constexpr QSize overlaySize(420, 449);
constexpr int drillTickMs = 1000;

} // namespace

// mainPanel must already sit in its window, since window_ is taken from it here. The charts and
// openers become children of the main panel, the overlays and the timer children of the window.
ChartHalf::ChartHalf(const ScriptLayout &layout, QWidget *mainPanel, ClipLabels &labels,
                     KanaDrill::Draw draw)
    : layout_(layout), labels_(labels), window_(mainPanel->window()), drill_(std::move(draw))
{
    const auto makeBox = [mainPanel](const ScriptLayout::Box &box) {
        return orv::makeGroupBox(mainPanel, QLatin1String(box.name), box.title, box.geometry);
    };
    QGroupBox *basic = makeBox(layout.basicChart);
    fillChart(basic, basicChartGrid());
    QGroupBox *voiced = makeBox(layout.voicedChart);
    fillChart(voiced, voicedChartGrid());
    QGroupBox *notes = makeBox(layout.notes);
    EmLineLabel *note =
        makeTextLabel(notes, layout.note.name, layout.note.text, pixelFont(Face::Song, 16),
                      orv::colours::windowText, layout.note.geometry);
    note->setWordWrap(true);
    if (layout.script == Script::Hiragana) {
        addSeveralReadings(notes);
    }
    chartControls_ << basic << voiced << notes;

    const auto makeOpener = [this, mainPanel](const ScriptLayout::Button &button,
                                              void (ChartHalf::*open)()) {
        // Besides opening its overlay, the button is where the focus returns when that overlay
        // closes, so it is handed on to makeOverlay().
        QPushButton *opener =
            orv::makeButton(mainPanel, QLatin1String(button.name), button.text, button.geometry);
        connect(opener, &QPushButton::clicked, this, open);
        chartControls_ << opener;
        return opener;
    };
    QPushButton *readingsOpener = makeOpener(layout.readingsOpener, &ChartHalf::openReadings);
    QPushButton *drillOpener = makeOpener(layout.drillOpener, &ChartHalf::openDrill);
    QPushButton *wordsOpener = makeOpener(layout.wordsOpener, &ChartHalf::openWords);

    // Stacked in this order above the main panel.
    readingsPanel_ = makeOverlay(layout.readings.panel, readingsOpener);
    wordsPanel_ = makeOverlay(layout.words.panel, wordsOpener);
    drillPanel_ = makeOverlay(layout.drill.panel, drillOpener);

    // The tick stays the window's: its timer is found among the window's children by name.
    tick_ = new QTimer(window_);
    tick_->setObjectName(QLatin1String(layout.drill.timer));
    tick_->setInterval(drillTickMs);
    connect(tick_, &QTimer::timeout, &drill_, &KanaDrill::tick);
    // QTimer has several start() functions; qOverload picks the one without arguments, which uses
    // the interval set above. After a pause the first tick thus comes a full second after counting
    // began again.
    connect(&drill_, &KanaDrill::countingStarted, tick_, qOverload<>(&QTimer::start));
    connect(&drill_, &KanaDrill::countingStopped, tick_, &QTimer::stop);
    const auto playKana = [this](int number) {
        labels_.player().play(QString::fromLatin1(kanaEntry(number).clip));
    };
    // Two occasions for the same sound: a kana asked or replayed by ear, and a right answer.
    connect(&drill_, &KanaDrill::playRequested, this, playKana);
    connect(&drill_, &KanaDrill::answeredRight, this, playKana);
    // The drill counts from its construction, before the connections above were made, so no
    // countingStarted reaches the timer for this first run.
    if (drill_.isCounting()) {
        tick_->start();
    }
}

// Defined here, where the overlay headers are included: std::unique_ptr needs the complete types
// to destroy what it holds.
ChartHalf::~ChartHalf() = default;

void ChartHalf::fillChart(QWidget *box, const std::vector<GridCell> &cells)
{
    const QFont chartFont = pixelFont(Face::Mincho, 19, true);
    for (const GridCell &cell : cells) {
        const KanaEntry &entry = kanaEntry(cell.number);
        const QString clip = QString::fromLatin1(entry.clip);
        SoundLabel *label = labels_.make(box, kanaText(entry, layout_.script), clip);
        // The name is made of the side, "Chart" and the clip, so the label for KA ends in
        // "ChartKA".
        label->setObjectName(layout_.side + QStringLiteral("Chart") + clip);
        label->setFont(chartFont);
        orv::setFontColour(label, orv::colours::windowText);
        label->setGeometry(gridColumnX[cell.column], gridRowY(cell.row), 21, 19);
        // Right click or the Menu key: the kana's stroke order.
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this,
                [this, label](const QPoint &at) { openKanaMenu(label, at); });
    }
}

void ChartHalf::addSeveralReadings(QWidget *notes)
{
    EmLineLabel *readings =
        makeTextLabel(notes, "Label266", QStringLiteral("多种读音："),
                      pixelFont(Face::Song, 14, true), orv::colours::aqua, QRect(8, 246, 73, 13));
    readings->setToolTip(QStringLiteral("由于日本也有方言等原因，有些假名最好多记几种读音。"));

    SoundLabel *fu = labels_.make(notes, QStringLiteral("ふ"), QStringLiteral("HUFU"));
    fu->setObjectName(QStringLiteral("Label267"));
    fu->setFont(pixelFont(Face::Mincho, 68, true));
    orv::setFontColour(fu, orv::colours::blue);
    fu->setGeometry(11, 268, 69, 68);

    struct Row {
        const char *name;
        const char16_t *text;
        int y;
        const char *clip;
    };
    // The rows stand 19 pixels apart, from 265 to 322, and each plays one clip for its whole text.
    static constexpr Row rows[] = {
        {"Label268", u"ぱぴぷぺぽ", 265, "BBAPA"},
        {"Label273", u"かきくけこ", 284, "GGAKA"},
        {"Label269", u"がぎぐげご", 303, "GANGA"},
        {"Label278", u"らりるれろ", 322, "LARA"},
    };
    for (const Row &row : rows) {
        SoundLabel *label =
            labels_.make(notes, QString::fromUtf16(row.text), QString::fromLatin1(row.clip));
        label->setObjectName(QLatin1String(row.name));
        label->setFont(pixelFont(Face::Mincho, 14, true));
        orv::setFontColour(label, orv::colours::blue);
        label->setGeometry(92, row.y, 75, 14);
    }
}

ChartHalf::Overlay ChartHalf::makeOverlay(const char *panelName, QPushButton *opener)
{
    QFrame *panel = orv::makePanel(window_, QLatin1String(panelName),
                                   QRect(layout_.overlayAt, overlaySize), colours::buttonFace);
    // eventFilter() knows a panel by the three Overlay members, which are filled only from the
    // value returned here, so the panel is hidden before the filter goes on.
    panel->hide();
    panel->installEventFilter(this);
    return {panel, opener};
}

void ChartHalf::openKanaMenu(SoundLabel *label, const QPoint &at)
{
    // popup() below returns at once, so the menu has to outlive this function; it is made on the
    // heap and deletes itself when closed.
    auto *menu = new QMenu(window_);
    menu->setObjectName(QStringLiteral("kanaMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(window_->font());
    QAction *strokes = menu->addAction(QStringLiteral("笔顺"));
    strokes->setObjectName(QStringLiteral("strokeOrderAction"));
    // The text is copied and the label kept only as a QPointer, so neither the action nor the
    // popup's end relies on the label still being there.
    const QString kana = label->text();
    connect(strokes, &QAction::triggered, this, [this, kana, asker = QPointer<QWidget>(label)] {
        auto *popup = new StrokeOrderPopup(kana, window_);
        popup->setFont(window_->font());
        // Closed, the focus goes back to the kana that asked.
        connect(popup, &QObject::destroyed, this, [this, asker] {
            // The label may be gone, or an overlay may have hidden or disabled it meanwhile; then
            // the focus stays where it is.
            if (asker && asker->isVisible() && asker->isEnabled()) {
                window_->activateWindow();
                asker->setFocus(Qt::OtherFocusReason);
            }
        });
        popup->show();
    });
    menu->popup(label->mapToGlobal(at));
}

// ---- Overlays

void ChartHalf::openReadings()
{
    if (!readings_) {
        readings_ =
            std::make_unique<SpecialReadingsOverlay>(readingsPanel_.panel, layout_, labels_);
    }
    openOverlay(readingsPanel_.panel);
}

void ChartHalf::openDrill()
{
    // The view is made before askNext() is called, so it is there when the first kana is shown.
    // Each opening asks a new kana, also when the overlay was closed with one unanswered.
    if (!drillView_) {
        drillView_ = std::make_unique<DrillOverlay>(drillPanel_.panel, layout_, drill_, labels_);
    }
    openOverlay(drillPanel_.panel);
    drill_.askNext();
}

void ChartHalf::openWords()
{
    if (!words_) {
        words_ = std::make_unique<WordListOverlay>(wordsPanel_.panel, layout_, labels_);
    }
    openOverlay(wordsPanel_.panel);
}

// The rest of the opening happens in eventFilter(), which answers the Show event with
// overlayShown().
void ChartHalf::openOverlay(QFrame *panel)
{
    // Made while the panel was hidden, its new controls show with it.
    panel->show();
}

// Gives null for an overlay whose contents have not been made yet, and for an object that is none
// of the three panels.
QPushButton *ChartHalf::backButton(const QObject *panel) const
{
    if (panel == readingsPanel_.panel && readings_) {
        return readings_->backButton();
    }
    if (panel == drillPanel_.panel && drillView_) {
        return drillView_->backButton();
    }
    if (panel == wordsPanel_.panel && words_) {
        return words_->backButton();
    }
    return nullptr;
}

bool ChartHalf::eventFilter(QObject *watched, QEvent *event)
{
    const Overlay *overlay = nullptr;
    for (const Overlay *candidate : {&readingsPanel_, &drillPanel_, &wordsPanel_}) {
        if (watched == candidate->panel) {
            overlay = candidate;
        }
    }
    if (!overlay) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    // Those of a minimised window are the window system's: the overlay stays open.
    case QEvent::Show:
        if (!event->spontaneous()) {
            overlayShown(overlay->panel);
        }
        break;
    case QEvent::Hide:
        if (!event->spontaneous()) {
            overlayHidden(*overlay);
        }
        break;
    case QEvent::KeyPress:
        // Escape anywhere in an overlay is its back button; the keys of its controls have
        // come up to the panel unused.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Clicking the button runs whatever is connected to it, so Escape and the mouse take
            // the same way. The key is then used up; without a back button it goes on as usual.
            if (QPushButton *back = backButton(watched)) {
                back->click();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ChartHalf::overlayShown(QFrame *panel)
{
    // Comes before the search below: disabling the opener makes Qt move the focus off it, which
    // would otherwise upset the focus set here.
    coverChart();
    // Into the overlay, at its first grid of clickable labels (a drill's answers rather than
    // its kana), or else at its first stop of the Tab chain.
    QWidget *first = nullptr;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // panel and skips what lies outside it.
    for (QWidget *w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain()) {
        if (!panel->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(panel) ||
            !(w->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (qobject_cast<ClickableLabel *>(w)) {
            first = w;
            break;
        }
        // Remembers the first stop found but goes on, as a clickable label further along takes
        // precedence.
        first = first ? first : w;
    }
    if (first) {
        first->setFocus(Qt::OtherFocusReason); // shown framed only if the keyboard led here
    }
}

void ChartHalf::overlayHidden(const Overlay &overlay)
{
    // Qt moves the focus out of a hidden widget only after its hide event: this comes first.
    const bool hadFocus = overlay.panel->isAncestorOf(QApplication::focusWidget());
    // The opener is still disabled until this call and could not take the focus before it. The
    // closing panel already counts as hidden when its Hide event arrives.
    coverChart();
    // Focus that was elsewhere when the panel closed is left alone.
    if (hadFocus) {
        overlay.opener->setFocus(Qt::OtherFocusReason);
    }
}

// Works out the state afresh from all three panels, so closing one while another is open leaves
// the chart disabled. isHidden() looks at the panel's own state, so a window that is itself not
// visible does not make an open overlay count as closed.
void ChartHalf::coverChart()
{
    bool covered = false;
    for (const Overlay *overlay : {&readingsPanel_, &drillPanel_, &wordsPanel_}) {
        covered = covered || !overlay->panel->isHidden();
    }
    for (QWidget *control : chartControls_) {
        control->setEnabled(!covered);
    }
}

} // namespace pelomi
