#include "kana/windows/chart_window.h"

#include "kana/rules/chart_grid.h"
#include "kana/windows/em_line_label.h"
#include "kana/windows/form_parts.h"
#include "kana/windows/label_flash.h"
#include "kana/windows/reading_panels.h"
#include "kana/windows/sound_label.h"
#include "kana/windows/stroke_order_popup.h"

#include "common/sound/audio_output.h"
#include "common/sound/clip_player.h"
#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/fonts.h"
#include "common/widgets/window_placement.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace pelomi {

using orv::fonts::Face;
using orv::fonts::pixelFont;

namespace {

constexpr QSize clientSize(858, 465);
constexpr QSize overlaySize(420, 449);
constexpr int leftHalfX = 8;
constexpr int rightHalfX = 429;
constexpr int overlayY = 8;
constexpr int drillTickMs = 1000;
// The drill's kana label as designed, before the first kana is asked.
constexpr int designedKana = 2;
// In place of the kana while the learner is to hear it.
const QString hiddenKanaMark = QStringLiteral("？");

const QColor black(0, 0, 0);
const QColor lateColour(255, 0, 0);

// The controls of one half of the main panel; positions relative to the main panel.
struct ChartHalf {
    Script script;
    const char *basicBox;
    QString basicTitle;
    QRect basicGeometry;
    const char *voicedBox;
    QString voicedTitle;
    QRect voicedGeometry;
    const char *noteBox;
    QRect noteGeometry;
    // The openers of the special readings, the drill and the word list.
    struct Button {
        const char *name;
        QString text;
        QRect geometry;
    } buttons[3];
};

ChartHalf chartHalf(Script script)
{
    if (script == Script::Hiragana) {
        return {Script::Hiragana,
                "GroupBox3",
                QStringLiteral("平假名（清音）"),
                {8, 8, 201, 289},
                "GroupBox4",
                QStringLiteral("平假名（浊音和半浊音）"),
                {8, 304, 201, 137},
                "GroupBox7",
                {216, 8, 193, 345},
                {{"Button1", QStringLiteral("特殊读音"), {216, 360, 193, 25}},
                 {"Button3", QStringLiteral("平假名练习"), {216, 388, 193, 25}},
                 {"Button5", QStringLiteral("一些平假名单词 （附读音）"), {216, 416, 193, 25}}}};
    }
    return {Script::Katakana,
            "GroupBox5",
            QStringLiteral("片假名（清音）"),
            {432, 8, 201, 289},
            "GroupBox6",
            QStringLiteral("片假名（浊音和半浊音）"),
            {432, 304, 201, 137},
            "GroupBox8",
            {640, 8, 193, 345},
            {{"Button2", QStringLiteral("特殊读音"), {640, 360, 193, 25}},
             {"Button4", QStringLiteral("片假名练习"), {640, 388, 193, 25}},
             {"Button6", QStringLiteral("一些片假名单词 （附读音）"), {640, 416, 193, 25}}}};
}

// The controls of one drill panel; positions relative to the panel or its group boxes.
struct DrillNames {
    const char *panel;
    const char *kanaBox;
    const char *counterBox;
    const char *answerBox;
    const char *kanaLabel;
    const char *counterLabel;
    const char *backButton;
    const char *timer;
};

DrillNames drillNames(Script script)
{
    if (script == Script::Hiragana) {
        return {"Panel6",   "GroupBox13", "GroupBox15", "GroupBox14",
                "Label270", "Label344",   "Button11",   "Timer1"};
    }
    return {"Panel7",   "GroupBox18", "GroupBox17", "GroupBox16",
            "Label417", "Label416",   "Button13",   "Timer2"};
}

QString hiraganaNote()
{
    return QStringLiteral(
        "    假名分几个“行”和5个“段”。分别以开头字母命名。如：“行”里有あ行、か行、さ行、"
        "た行、な行、は行、ま行……。“段”里有あ段、い段、う段、え段、お段。 “行”和“段”的"
        "概念非常重要，动词等的词尾变化是根据“行”和“段”的不同而不同的。  所以熟练背诵各"
        "“行”和各“段”是以后学习语法的必要条件。");
}

QString katakanaNote()
{
    // The run of spaces ends the first paragraph: it fills the rest of its line.
    return QStringLiteral("    片假名是模仿中国汉字的偏旁部首创造出来的。主要用于书写电报传文和表示"
                          "外来语等情况下使用。") +
           QString(21, QLatin1Char(' ')) +
           QStringLiteral("还有一些特殊情况下用于标记普通单词。如：名片上的姓名的读音、写文章时"
                          "特指的某个东西等等……。");
}

EmLineLabel *makeTextLabel(QWidget *parent, const char *name, const QString &text,
                           const QFont &font, const QColor &colour, const QRect &geometry)
{
    auto *label = new EmLineLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    orv::setFontColour(label, colour);
    label->setGeometry(geometry);
    return label;
}

} // namespace

ChartWindow::ChartWindow(orv::SoundPlayer *player, KanaDrill::Draw draw, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      player_(player), beep_([] { QApplication::beep(); }), flash_(new LabelFlash(this)),
      hiragana_(Script::Hiragana, draw), katakana_(Script::Katakana, draw)
{
    if (!player_) {
        // The sound server is reached while the window is made, long before anyone clicks.
        ownPlayer_ =
            orv::ClipPlayer::forClips({clipDirectory(), signalDirectory()},
                                      orv::makeAudioOutput(QStringLiteral("pelomi"), clipFormat));
        player_ = ownPlayer_.get();
    }
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Pelomi （ Orvalle 1 ）"));
    setFont(orv::fonts::windowFont());
    setFixedSize(clientSize);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    buildMainPanel();

    // The overlays, stacked in this order above the main panel.
    const auto makeOverlay = [this](const char *name, int left) {
        QFrame *panel = orv::makePanel(this, QLatin1String(name),
                                       QRect(QPoint(left, overlayY), overlaySize), buttonFace);
        panel->hide();
        return panel;
    };
    hiraganaReadings_ = makeOverlay("Panel2", leftHalfX);
    katakanaReadings_ = makeOverlay("Panel3", rightHalfX);
    hiraganaWords_ = makeOverlay("Panel4", leftHalfX);
    katakanaWords_ = makeOverlay("Panel5", rightHalfX);
    hiragana_.panel = makeOverlay("Panel6", leftHalfX);
    katakana_.panel = makeOverlay("Panel7", rightHalfX);
    const std::pair<QFrame *, const char *> openedBy[] = {
        {hiraganaReadings_, "Button1"}, {katakanaReadings_, "Button2"},
        {hiragana_.panel, "Button3"},   {katakana_.panel, "Button4"},
        {hiraganaWords_, "Button5"},    {katakanaWords_, "Button6"},
    };
    for (const auto &[panel, opener] : openedBy) {
        openers_.insert(panel, findChild<QPushButton *>(QLatin1String(opener)));
        panel->installEventFilter(this);
    }

    const auto maker = [this](QWidget *parent, const QString &text, const QString &clip) {
        return makeSoundLabel(parent, text, clip);
    };
    // A back button only hides its panel; a drill's counter runs on unseen.
    using PanelBuilder = QPushButton *(*)(QWidget *, Script, const SoundLabelMaker &);
    const auto buildWithBackButton = [this, maker](QFrame *panel, Script script,
                                                   PanelBuilder build) {
        buildOnFirstOpening(panel, [panel, script, maker, build] {
            connect(build(panel, script, maker), &QPushButton::clicked, panel, &QWidget::hide);
        });
    };
    buildWithBackButton(hiraganaReadings_, Script::Hiragana, buildSpecialReadings);
    buildWithBackButton(katakanaReadings_, Script::Katakana, buildSpecialReadings);
    buildWithBackButton(hiraganaWords_, Script::Hiragana, buildWordList);
    buildWithBackButton(katakanaWords_, Script::Katakana, buildWordList);
    for (DrillView *view : {&hiragana_, &katakana_}) {
        observeDrill(*view);
        buildOnFirstOpening(view->panel, [this, view] { buildDrillPanel(*view); });
    }

    orv::centreOnScreen(this);
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::setBeeper(std::function<void()> beep) { beep_ = std::move(beep); }

KanaDrill &ChartWindow::drill(Script script)
{
    return script == Script::Hiragana ? hiragana_.drill : katakana_.drill;
}

SoundLabel *ChartWindow::makeSoundLabel(QWidget *parent, const QString &text, const QString &clip)
{
    auto *label = new SoundLabel(text, parent);
    label->setHint(clip);
    label->setReading(clip.toLower());
    connect(label, &orv::ClickableLabel::pressed, this, &ChartWindow::flashPressed);
    connect(label, &orv::ClickableLabel::clicked, this, &ChartWindow::playClip);
    connect(label, &orv::ClickableLabel::released, this, &ChartWindow::restoreAfterRelease);
    return label;
}

void ChartWindow::buildMainPanel()
{
    QFrame *mainPanel =
        orv::makePanel(this, QStringLiteral("Panel1"), QRect(8, 8, 841, 449), buttonFace);
    buildChartHalf(mainPanel, Script::Hiragana);

    auto *divider = new QWidget(mainPanel);
    divider->setObjectName(QStringLiteral("Shape1"));
    divider->setGeometry(418, -2, 4, 451);
    orv::fillBackground(divider, orv::colours::skyBlue);

    buildChartHalf(mainPanel, Script::Katakana);
}

void ChartWindow::buildChartHalf(QWidget *mainPanel, Script script)
{
    const ChartHalf half = chartHalf(script);
    const QString side =
        script == Script::Hiragana ? QStringLiteral("hiragana") : QStringLiteral("katakana");
    const QFont chartFont = pixelFont(Face::Mincho, 19, true);
    const auto fillChart = [&](QWidget *box, const std::vector<GridCell> &cells) {
        for (const GridCell &cell : cells) {
            const KanaEntry &entry = kanaEntry(cell.number);
            const QString clip = QString::fromLatin1(entry.clip);
            SoundLabel *label = makeSoundLabel(box, kanaText(entry, script), clip);
            label->setObjectName(side + QStringLiteral("Chart") + clip);
            label->setFont(chartFont);
            orv::setFontColour(label, orv::colours::windowText);
            label->setGeometry(gridColumnX[cell.column], gridRowY(cell.row), 21, 19);
            // Right click or the Menu key: the kana's stroke order.
            label->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(label, &QWidget::customContextMenuRequested, this,
                    [this, label](const QPoint &at) { openKanaMenu(label, at); });
        }
    };
    QList<QWidget *> &covered = halfControls_[script == Script::Hiragana ? 0 : 1];
    QGroupBox *basic = orv::makeGroupBox(mainPanel, QLatin1String(half.basicBox), half.basicTitle,
                                         half.basicGeometry);
    fillChart(basic, basicChartGrid());
    QGroupBox *voiced = orv::makeGroupBox(mainPanel, QLatin1String(half.voicedBox),
                                          half.voicedTitle, half.voicedGeometry);
    fillChart(voiced, voicedChartGrid());

    QGroupBox *notes = orv::makeGroupBox(mainPanel, QLatin1String(half.noteBox),
                                         QStringLiteral("知识点说明"), half.noteGeometry);
    covered << basic << voiced << notes;
    if (script == Script::Hiragana) {
        buildHiraganaNotes(notes);
    } else {
        buildKatakanaNotes(notes);
    }

    using Opener = void (ChartWindow::*)();
    const Opener openers[2][3] = {
        {&ChartWindow::openHiraganaReadings, &ChartWindow::openHiraganaDrill,
         &ChartWindow::openHiraganaWords},
        {&ChartWindow::openKatakanaReadings, &ChartWindow::openKatakanaDrill,
         &ChartWindow::openKatakanaWords},
    };
    for (int i = 0; i < 3; ++i) {
        const auto &entry = half.buttons[i];
        QPushButton *button =
            orv::makeButton(mainPanel, QLatin1String(entry.name), entry.text, entry.geometry);
        connect(button, &QPushButton::clicked, this,
                openers[script == Script::Hiragana ? 0 : 1][i]);
        covered << button;
    }
}

void ChartWindow::buildHiraganaNotes(QWidget *box)
{
    EmLineLabel *note = makeTextLabel(box, "Label161", hiraganaNote(), pixelFont(Face::Song, 16),
                                      orv::colours::windowText, QRect(8, 16, 177, 225));
    note->setWordWrap(true);

    EmLineLabel *readings =
        makeTextLabel(box, "Label266", QStringLiteral("多种读音："),
                      pixelFont(Face::Song, 14, true), orv::colours::aqua, QRect(8, 246, 73, 13));
    readings->setToolTip(QStringLiteral("由于日本也有方言等原因，有些假名最好多记几种读音。"));

    SoundLabel *fu = makeSoundLabel(box, QStringLiteral("ふ"), QStringLiteral("HUFU"));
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
    static constexpr Row rows[] = {
        {"Label268", u"ぱぴぷぺぽ", 265, "BBAPA"},
        {"Label273", u"かきくけこ", 284, "GGAKA"},
        {"Label269", u"がぎぐげご", 303, "GANGA"},
        {"Label278", u"らりるれろ", 322, "LARA"},
    };
    for (const Row &row : rows) {
        SoundLabel *label =
            makeSoundLabel(box, QString::fromUtf16(row.text), QString::fromLatin1(row.clip));
        label->setObjectName(QLatin1String(row.name));
        label->setFont(pixelFont(Face::Mincho, 14, true));
        orv::setFontColour(label, orv::colours::blue);
        label->setGeometry(92, row.y, 75, 14);
    }
}

void ChartWindow::buildKatakanaNotes(QWidget *box)
{
    EmLineLabel *note = makeTextLabel(box, "Label162", katakanaNote(), pixelFont(Face::Song, 16),
                                      orv::colours::windowText, QRect(8, 16, 177, 169));
    note->setWordWrap(true);
}

void ChartWindow::buildDrillPanel(DrillView &view)
{
    const DrillNames names = drillNames(view.script);
    const QFont bigFont = pixelFont(Face::Mincho, 181, true);

    QGroupBox *kanaBox =
        orv::makeGroupBox(view.panel, QLatin1String(names.kanaBox), {}, QRect(8, 8, 193, 217));
    view.kanaBox = kanaBox;
    view.kana = makeTextLabel(kanaBox, names.kanaLabel, QString(), bigFont,
                              orv::colours::windowText, QRect(8, 16, 177, 193));
    showKana(view);
    // The ways of drilling, from the box's context menu (the Menu key on the focused kana).
    view.kana->setFocusPolicy(Qt::TabFocus);
    // One click in the box, on the kana or beside it, is one replay.
    view.kana->setAttribute(Qt::WA_TransparentForMouseEvents);
    view.listening = new QAction(QStringLiteral("听音练习"), view.panel);
    view.listening->setObjectName(QStringLiteral("listeningAction"));
    view.revisiting = new QAction(QStringLiteral("答错的假名多练几次"), view.panel);
    view.revisiting->setObjectName(QStringLiteral("revisitingAction"));
    for (QAction *item : {view.listening, view.revisiting}) {
        item->setCheckable(true);
    }
    view.listening->setChecked(view.drill.isListening());
    view.revisiting->setChecked(view.drill.isRevisiting());
    KanaDrill *drill = &view.drill;
    connect(view.listening, &QAction::toggled, drill, &KanaDrill::setListening);
    connect(view.revisiting, &QAction::toggled, this, [this, &view](bool on) {
        view.drill.setRevisiting(on);
        showTally(view);
    });
    connect(view.listening, &QAction::toggled, this, [this, &view] { showTally(view); });
    for (QWidget *w : {static_cast<QWidget *>(kanaBox), static_cast<QWidget *>(view.kana)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w, &view](const QPoint &at) { openDrillOptions(view, w->mapToGlobal(at)); });
        w->installEventFilter(this);
    }
    showTally(view);

    QGroupBox *counterBox =
        orv::makeGroupBox(view.panel, QLatin1String(names.counterBox), {}, QRect(8, 232, 193, 209));
    view.counter =
        makeTextLabel(counterBox, names.counterLabel, QString::number(view.drill.seconds()),
                      bigFont, view.drill.isLate() ? lateColour : black, QRect(0, 16, 193, 185));
    view.counter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QGroupBox *answers =
        orv::makeGroupBox(view.panel, QLatin1String(names.answerBox),
                          QStringLiteral("请选择正确的读音"), QRect(208, 8, 201, 433));
    const QFont answerFont = pixelFont(Face::Song, 16);
    const QString prefix =
        view.script == Script::Hiragana ? QStringLiteral("answer1") : QStringLiteral("answer2");
    for (const GridCell &cell : answerGrid()) {
        const QString clip = QString::fromLatin1(kanaEntry(cell.number).clip);
        auto *label = new SoundLabel(clip, answers);
        label->setObjectName(prefix + clip);
        label->setHint(clip);
        label->setTag(cell.number);
        label->setFont(answerFont);
        orv::setFontColour(label, orv::colours::windowText);
        label->setGeometry(gridColumnX[cell.column], gridRowY(cell.row), 25, 21);
        connect(label, &orv::ClickableLabel::pressed, this, &ChartWindow::flashPressed);
        connect(label, &orv::ClickableLabel::clicked, this,
                view.script == Script::Hiragana ? &ChartWindow::checkHiraganaAnswer
                                                : &ChartWindow::checkKatakanaAnswer);
        connect(label, &orv::ClickableLabel::released, this, &ChartWindow::restoreAfterRelease);
    }
    QPushButton *back = orv::makeButton(answers, QLatin1String(names.backButton), backButtonText(),
                                        QRect(126, 400, 67, 25));
    connect(back, &QPushButton::clicked, view.panel, &QWidget::hide);
}

void ChartWindow::observeDrill(DrillView &view)
{
    // The tick stays the window's: its timer is found among the window's children by name.
    view.timer = new QTimer(this);
    view.timer->setObjectName(QLatin1String(drillNames(view.script).timer));
    view.timer->setInterval(drillTickMs);
    KanaDrill *drill = &view.drill;
    connect(view.timer, &QTimer::timeout, drill, &KanaDrill::tick);
    connect(drill, &KanaDrill::countingStarted, view.timer, qOverload<>(&QTimer::start));
    connect(drill, &KanaDrill::countingStopped, view.timer, &QTimer::stop);
    // Until the panel is made, its labels take the drill's state when they are made.
    connect(drill, &KanaDrill::kanaShown, this, [this, &view] { showKana(view); });
    connect(drill, &KanaDrill::kanaHiddenChanged, this, [this, &view] { showKana(view); });
    connect(drill, &KanaDrill::tallyChanged, this, [this, &view] { showTally(view); });
    connect(drill, &KanaDrill::playRequested, this,
            [this](int number) { player_->play(QString::fromLatin1(kanaEntry(number).clip)); });
    connect(drill, &KanaDrill::counterChanged, this, [&view](int seconds, bool late) {
        if (view.counter) {
            orv::setFontColour(view.counter, late ? lateColour : black);
            view.counter->setText(QString::number(seconds));
        }
    });
    connect(drill, &KanaDrill::answeredRight, this,
            [this](int number) { player_->play(QString::fromLatin1(kanaEntry(number).clip)); });
    connect(drill, &KanaDrill::answeredWrong, this, &ChartWindow::signalWrongAnswer);
    if (drill->isCounting()) {
        view.timer->start();
    }
}

void ChartWindow::openKanaMenu(SoundLabel *label, const QPoint &at)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("kanaMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(font());
    QAction *strokes = menu->addAction(QStringLiteral("笔顺"));
    strokes->setObjectName(QStringLiteral("strokeOrderAction"));
    const QString kana = label->text();
    connect(strokes, &QAction::triggered, this, [this, kana, asker = QPointer<QWidget>(label)] {
        auto *popup = new StrokeOrderPopup(kana, this);
        popup->setFont(font());
        // Closed, the focus goes back to the kana that asked.
        connect(popup, &QObject::destroyed, this, [this, asker] {
            if (asker && asker->isVisible() && asker->isEnabled()) {
                activateWindow();
                asker->setFocus(Qt::OtherFocusReason);
            }
        });
        popup->show();
    });
    menu->popup(label->mapToGlobal(at));
}

void ChartWindow::openDrillOptions(DrillView &view, const QPoint &at)
{
    // Made for each opening, so that it is no control of the panel while it is closed.
    auto *menu = new QMenu(this);
    menu->setObjectName(QLatin1String(drillNames(view.script).kanaBox) + QStringLiteral("Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(font());
    menu->addAction(view.listening);
    menu->addAction(view.revisiting);
    menu->popup(at);
}

void ChartWindow::showKana(DrillView &view)
{
    if (!view.kana) {
        return;
    }
    const int shown = view.drill.current() != 0 ? view.drill.current() : designedKana;
    const bool hidden = view.drill.isKanaHidden();
    view.kana->setText(hidden ? hiddenKanaMark : kanaText(kanaEntry(shown), view.script));
    // A screen reader says what the mark stands for; a shown kana is named by its text.
    view.kana->setAccessibleName(hidden ? QStringLiteral("听音练习") : QString());
    view.kana->setProperty("tag", shown);
}

void ChartWindow::showTally(DrillView &view)
{
    if (!view.kanaBox) {
        return;
    }
    const bool chosen = view.drill.isListening() || view.drill.isRevisiting();
    view.kanaBox->setToolTip(chosen ? QStringLiteral("本次答对 %1 次，答错 %2 次")
                                          .arg(view.drill.rightCount())
                                          .arg(view.drill.wrongCount())
                                    : QString());
}

bool ChartWindow::replayFromKanaBox(DrillView &view, QObject *watched, QEvent *event)
{
    // The mouse passes through the kana to its box; the keys come to the focused kana.
    if (watched == view.kanaBox && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        view.drill.replay();
    } else if (watched == view.kana && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            view.drill.replay();
            return true;
        }
    }
    return false;
}

// ---- Every clickable label

void ChartWindow::playClip(orv::ClickableLabel *label) { player_->play(label->hint()); }

void ChartWindow::flashPressed(orv::ClickableLabel *label) { flash_->press(label); }

void ChartWindow::restoreAfterRelease(orv::ClickableLabel *label) { flash_->release(label); }

// ---- Overlays

void ChartWindow::buildOnFirstOpening(QFrame *panel, std::function<void()> build)
{
    unbuiltOverlays_.emplace_back(panel, std::move(build));
}

void ChartWindow::openOverlay(QFrame *panel, int left)
{
    const auto unbuilt =
        std::find_if(unbuiltOverlays_.begin(), unbuiltOverlays_.end(),
                     [panel](const auto &overlay) { return overlay.first == panel; });
    if (unbuilt != unbuiltOverlays_.end()) {
        const std::function<void()> build = std::move(unbuilt->second);
        unbuiltOverlays_.erase(unbuilt);
        build(); // while the panel is hidden, so that it shows its new controls with it
    }
    panel->move(left, overlayY);
    panel->show();
}

void ChartWindow::openDrill(DrillView &view, int left)
{
    openOverlay(view.panel, left);
    view.drill.askNext();
}

void ChartWindow::openHiraganaReadings() { openOverlay(hiraganaReadings_, leftHalfX); }
void ChartWindow::openKatakanaReadings() { openOverlay(katakanaReadings_, rightHalfX); }
void ChartWindow::openHiraganaDrill() { openDrill(hiragana_, leftHalfX); }
void ChartWindow::openKatakanaDrill() { openDrill(katakana_, rightHalfX); }
void ChartWindow::openHiraganaWords() { openOverlay(hiraganaWords_, leftHalfX); }
void ChartWindow::openKatakanaWords() { openOverlay(katakanaWords_, rightHalfX); }

bool ChartWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (DrillView *view : {&hiragana_, &katakana_}) {
        if (replayFromKanaBox(*view, watched, event)) {
            return true;
        }
    }
    auto *panel = qobject_cast<QFrame *>(watched);
    if (!panel || !openers_.contains(panel)) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    // Those of a minimised window are the window system's: the overlay stays open.
    case QEvent::Show:
        if (!event->spontaneous()) {
            overlayShown(panel);
        }
        break;
    case QEvent::Hide:
        if (!event->spontaneous()) {
            overlayHidden(panel);
        }
        break;
    case QEvent::KeyPress:
        // Escape anywhere in an overlay is its back button; the keys of its controls have
        // come up to the panel unused.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            for (QPushButton *button : panel->findChildren<QPushButton *>()) {
                if (button->text() == backButtonText()) {
                    button->click();
                    return true;
                }
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ChartWindow::overlayShown(QFrame *panel)
{
    coverHalf(panel->x());
    // Into the overlay, at its first grid of clickable labels (a drill's answers rather than
    // its kana), or else at its first stop of the Tab chain.
    QWidget *first = nullptr;
    for (QWidget *w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain()) {
        if (!panel->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(panel) ||
            !(w->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (qobject_cast<orv::ClickableLabel *>(w)) {
            first = w;
            break;
        }
        first = first ? first : w;
    }
    if (first) {
        first->setFocus(Qt::OtherFocusReason); // shown framed only if the keyboard led here
    }
}

void ChartWindow::overlayHidden(QFrame *panel)
{
    // Qt moves the focus out of a hidden widget only after its hide event: this comes first.
    const bool hadFocus = panel->isAncestorOf(QApplication::focusWidget());
    coverHalf(panel->x());
    if (hadFocus) {
        openers_.value(panel)->setFocus(Qt::OtherFocusReason);
    }
}

void ChartWindow::coverHalf(int left)
{
    const int half = left == leftHalfX ? 0 : 1;
    bool covered = false;
    for (auto it = openers_.cbegin(); it != openers_.cend(); ++it) {
        covered = covered || (it.key()->x() == left && !it.key()->isHidden());
    }
    for (QWidget *control : halfControls_[half]) {
        control->setEnabled(!covered);
    }
}

// ---- Drills

void ChartWindow::checkHiraganaAnswer(orv::ClickableLabel *answer)
{
    hiragana_.drill.answer(answer->tag());
}

void ChartWindow::checkKatakanaAnswer(orv::ClickableLabel *answer)
{
    katakana_.drill.answer(answer->tag());
}

void ChartWindow::signalWrongAnswer()
{
    // The system bell is silent on most desktops (and absent on Wayland); it is only the
    // fallback for a machine that has no audio output to play the clip on.
    if (player_->hasAudioOutput()) {
        player_->play(QLatin1String(wrongAnswerClip));
        return;
    }
    for (int i = 0; i < 3; ++i) {
        beep_();
    }
}

} // namespace pelomi
