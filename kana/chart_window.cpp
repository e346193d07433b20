/*
 * Builds the window of two kana charts side by side and runs a recognition drill for each script.
 * The constructor lays down one main panel from fixed tables, then stacks hidden overlays on it
 * that buttons show and hide. A sound label carries its clip name as a hint, and clicking it hands
 * that name to the player through PLY. A drill answer instead goes through CK or CK2 to
 * checkAnswer, which either beeps or plays the clip and starts a short pause; the end of the pause
 * brings up the next kana. The state of each drill lives in one DrillView, which the click and
 * timer handlers share and change.
 */
#include "chart_window.h"

#include "colours.h"
#include "em_line_label.h"
#include "fonts.h"
#include "form_parts.h"
#include "label_flash.h"
#include "label_text.h"
#include "reading_panels.h"
#include "sound_label.h"
#include "lazy_sound_player.h"
#include "controls.h"
#include "first_event.h"
#include "window_placement.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QTimer>

namespace pelomi {

using orv::fonts::Face;
using orv::fonts::pixelFont;

namespace {

// Panel1 takes 841 x 449 of this from (8, 8), which leaves 9 pixels on the right and 8 at the
// bottom. Everything is placed by absolute coordinates, so a change here has to be carried through
// the tables below.
constexpr QSize clientSize(858, 465);
// As high as Panel1, so an overlay hides its half from top to bottom. The left one covers x 8 to
// 427 and the right one 429 to 848, which is where Panel1 ends, too.
constexpr QSize overlaySize(420, 449);
constexpr int leftHalfX = 8;
constexpr int rightHalfX = 429;
constexpr int overlayY = 8;
constexpr int drillTickMs = 1000;

const QColor black(0, 0, 0);
const QColor late(255, 0, 0);

// The controls of one half of the main panel; positions relative to Panel1.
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
    // The order counts: buildChartHalf joins the button at index i to the handler at index i, so
    // reordering one list without the other makes buttons open the wrong overlay.
    struct Button {
        const char *name;
        QString text;
        QRect geometry;
    } buttons[3];
};

// The katakana half is the hiragana half moved 424 pixels to the right (8 becomes 432, 216 becomes
// 640); widths, heights and y positions are the same. Keep both in step when moving a control.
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

QString clipDirectory() { return QStringLiteral(":/sounds"); }

// CustomizeWindowHint switches off the default title bar set, so only the hints listed here apply;
// there is no maximise button, in keeping with the fixed size.
TForm1::TForm1(orv::SoundPlayer *player, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      player_(player), beep_([] { QApplication::beep(); }), flash_(new LabelFlash(this))
{
    if (!player_) {
        // The window is the parent of the player it makes itself and so deletes it; a player
        // passed in is only borrowed and has to outlive its use in PLY.
        auto *sound = new orv::LazySoundPlayer(clipDirectory(), orv::LazySoundPlayer::besideProgram(), this);
        player_ = sound;
        // Qt Multimedia comes in once the charts are on the screen, long before anyone clicks.
        orv::afterFirstPaint(this, [sound] { sound->load(); });
    }
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Pelomi （ Orvalle 1 ）"));
    setFont(orv::fonts::windowFont());
    setFixedSize(clientSize);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    // Has to come before the overlays: Qt places later siblings above earlier ones, so a Panel1
    // made after them would cover them.
    buildMainPanel();

    // The overlays, stacked in this order above the main panel.
    const auto makeOverlay = [this](const char *name, int left) {
        QFrame *panel = orv::makePanel(this, name, QRect(QPoint(left, overlayY), overlaySize), buttonFace);
        // A child that was not hidden explicitly would appear together with the window when that
        // is first shown.
        panel->hide();
        return panel;
    };
    Panel2 = makeOverlay("Panel2", leftHalfX);
    Panel3 = makeOverlay("Panel3", rightHalfX);
    Panel4 = makeOverlay("Panel4", leftHalfX);
    Panel5 = makeOverlay("Panel5", rightHalfX);
    Panel6 = makeOverlay("Panel6", leftHalfX);
    Panel7 = makeOverlay("Panel7", rightHalfX);

    // Hands makeSoundLabel to the overlay builders, so labels on the overlays play and flash
    // through the same slots as those on the charts.
    const auto maker = [this](QWidget *parent, const QString &text, const QString &clip) {
        return makeSoundLabel(parent, text, clip);
    };
    connect(buildSpecialReadings(Panel2, Script::Hiragana, maker), &QPushButton::clicked, this,
            &TForm1::Button7Click);
    connect(buildSpecialReadings(Panel3, Script::Katakana, maker), &QPushButton::clicked, this,
            &TForm1::Button8Click);
    connect(buildWordList(Panel4, Script::Hiragana, maker), &QPushButton::clicked, this,
            &TForm1::Button9Click);
    connect(buildWordList(Panel5, Script::Katakana, maker), &QPushButton::clicked, this,
            &TForm1::Button10Click);

    // buildDrillPanel uses the panel as parent of its group boxes and creates the timers, so the
    // panels must be set before it runs and the timer connections must follow it.
    hiragana_.panel = Panel6;
    katakana_.panel = Panel7;
    buildDrillPanel(hiragana_);
    buildDrillPanel(katakana_);
    // The drill timers are already running here, but no tick is lost: a timeout is delivered only
    // once control is back in the event loop.
    connect(hiragana_.timer, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(katakana_.timer, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(hiragana_.pause, &QTimer::timeout, this, [this] { endPause(hiragana_); });
    connect(katakana_.pause, &QTimer::timeout, this, [this] { endPause(katakana_); });
    // buildDrillPanel does not hand back its button, so it is found by object name. The name must
    // match the one in drillNames; otherwise findChild returns null and the button does nothing.
    connect(findChild<QPushButton *>(QStringLiteral("Button11")), &QPushButton::clicked, this,
            &TForm1::Button11Click);
    connect(findChild<QPushButton *>(QStringLiteral("Button13")), &QPushButton::clicked, this,
            &TForm1::Button13Click);

    orv::centreOnScreen(this);
}

TForm1::~TForm1() = default;

// The function must not be empty: checkAnswer calls it without a test, and calling an empty
// std::function throws.
void TForm1::setBeeper(std::function<void()> beep) { beep_ = std::move(beep); }

// The clip name is stored as the label's hint, which PLY reads back from the sender, so one slot
// serves labels with different clips.
SoundLabel *TForm1::makeSoundLabel(QWidget *parent, const QString &text, const QString &clip)
{
    auto *label = new SoundLabel(text, parent);
    label->setHint(clip);
    connect(label, &orv::ClickableLabel::pressed, this, &TForm1::md);
    connect(label, &orv::ClickableLabel::clicked, this, &TForm1::PLY);
    connect(label, &orv::ClickableLabel::released, this, &TForm1::mu);
    return label;
}

void TForm1::buildMainPanel()
{
    Panel1 = orv::makePanel(this, "Panel1", QRect(8, 8, 841, 449), buttonFace);
    buildChartHalf(Panel1, Script::Hiragana);

    auto *divider = new QWidget(Panel1);
    divider->setObjectName(QStringLiteral("Shape1"));
    // Starts 2 pixels above the panel, where it is clipped, and ends at 449, the panel's bottom
    // edge. Its x range, 418 to 421, lies in the gap between the hiragana controls, which end at
    // 409, and the katakana ones, which begin at 432.
    divider->setGeometry(418, -2, 4, 451);
    orv::fillBackground(divider, orv::colours::skyBlue);

    buildChartHalf(Panel1, Script::Katakana);
}

void TForm1::buildChartHalf(QWidget *mainPanel, Script script)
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
            // Both scripts take their clip from the same KanaEntry, so the side in front is what
            // keeps the two charts' object names apart.
            label->setObjectName(side + QStringLiteral("Chart") + clip);
            label->setFont(chartFont);
            orv::setFontColour(label, orv::colours::windowText);
            label->setGeometry(gridColumnX[cell.column], gridRowY(cell.row), 21, 19);
        }
    };
    fillChart(orv::makeGroupBox(mainPanel, half.basicBox, half.basicTitle, half.basicGeometry),
              basicChartGrid());
    fillChart(orv::makeGroupBox(mainPanel, half.voicedBox, half.voicedTitle, half.voicedGeometry),
              voicedChartGrid());

    QGroupBox *notes =
        orv::makeGroupBox(mainPanel, half.noteBox, QStringLiteral("知识点说明"), half.noteGeometry);
    if (script == Script::Hiragana) {
        buildHiraganaNotes(notes);
    } else {
        buildKatakanaNotes(notes);
    }

    // Member pointers in the order of ChartHalf::buttons: for katakana, index 1 is "Button4" and
    // leads to Button4Click, which opens that drill.
    void (TForm1::*const hiraganaHandlers[3])() = {&TForm1::Button1Click, &TForm1::Button3Click,
                                                   &TForm1::Button5Click};
    void (TForm1::*const katakanaHandlers[3])() = {&TForm1::Button2Click, &TForm1::Button4Click,
                                                   &TForm1::Button6Click};
    for (int i = 0; i < 3; ++i) {
        const auto &entry = half.buttons[i];
        QPushButton *button = orv::makeButton(mainPanel, entry.name, entry.text, entry.geometry);
        connect(button, &QPushButton::clicked, this,
                script == Script::Hiragana ? hiraganaHandlers[i] : katakanaHandlers[i]);
    }
}

void TForm1::buildHiraganaNotes(QWidget *box)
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
    // A row is a single label with a single clip, so a click on any of its five kana plays the
    // same sound. The rows are 19 pixels apart, and the last ends at 322 + 14 = 336, level with
    // the foot of the large kana at 268 + 68.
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

void TForm1::buildKatakanaNotes(QWidget *box)
{
    EmLineLabel *note = makeTextLabel(box, "Label162", katakanaNote(), pixelFont(Face::Song, 16),
                                      orv::colours::windowText, QRect(8, 16, 177, 169));
    note->setWordWrap(true);
}

// Fills in the view's labels and timers; script and panel must be set already. Call it once per
// view, since a second call would leave the first timers running beside the new ones.
void TForm1::buildDrillPanel(DrillView &view)
{
    const DrillNames names = drillNames(view.script);
    const QFont bigFont = pixelFont(Face::Mincho, 181, true);

    QGroupBox *kanaBox = orv::makeGroupBox(view.panel, names.kanaBox, {}, QRect(8, 8, 193, 217));
    // Entry 2 is only a starting value: the buttons that open a drill call startItem, which
    // replaces both the text and the tag.
    view.kana = makeTextLabel(kanaBox, names.kanaLabel, kanaText(kanaEntry(2), view.script),
                              bigFont, orv::colours::windowText, QRect(8, 16, 177, 193));
    view.kana->setProperty("tag", 2);

    QGroupBox *counterBox = orv::makeGroupBox(view.panel, names.counterBox, {}, QRect(8, 232, 193, 209));
    view.counter = makeTextLabel(counterBox, names.counterLabel, QStringLiteral("0"), bigFont,
                                 black, QRect(0, 16, 193, 185));
    view.counter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QGroupBox *answers = orv::makeGroupBox(view.panel, names.answerBox,
                                      QStringLiteral("请选择正确的读音"), QRect(208, 8, 201, 433));
    const QFont answerFont = pixelFont(Face::Song, 16);
    const QString prefix =
        view.script == Script::Hiragana ? QStringLiteral("answer1") : QStringLiteral("answer2");
    for (const GridCell &cell : answerGrid()) {
        const QString clip = QString::fromLatin1(kanaEntry(cell.number).clip);
        // Not made with makeSoundLabel, because a click here must be judged by CK or CK2 before
        // anything is played. The clip name doubles as the visible reading and as the hint for
        // PLY; the tag holds the kana number that checkAnswer compares.
        auto *label = new SoundLabel(clip, answers);
        label->setObjectName(prefix + clip);
        label->setHint(clip);
        label->setTag(cell.number);
        label->setFont(answerFont);
        orv::setFontColour(label, orv::colours::windowText);
        label->setGeometry(gridColumnX[cell.column], gridRowY(cell.row), 25, 21);
        connect(label, &orv::ClickableLabel::pressed, this, &TForm1::md);
        connect(label, &orv::ClickableLabel::clicked, this,
                view.script == Script::Hiragana ? &TForm1::CK : &TForm1::CK2);
        connect(label, &orv::ClickableLabel::released, this, &TForm1::mu);
    }
    orv::makeButton(answers, names.backButton, backButtonText(), QRect(126, 400, 67, 25));

    view.timer = new QTimer(this);
    view.timer->setObjectName(QLatin1String(names.timer));
    view.timer->setInterval(drillTickMs);
    // Started at once, so tick already runs while the panel is still hidden and no drill has been
    // opened.
    view.timer->start();

    view.pause = new QTimer(this);
    // Single shot matters twice: a repeating timer would move on to another kana every 100 ms, and
    // Qt stops a single-shot timer before it emits timeout, so endPause finds it inactive and can
    // check waiting answers.
    view.pause->setSingleShot(true);
    view.pause->setInterval(drillPauseMs);
}

// ---- Handlers shared by every clickable label

void TForm1::PLY(QWidget *sender)
{
    // A sender that is no ClickableLabel, or a null one, is ignored. checkAnswer also calls this
    // directly to sound a right answer.
    if (const auto *label = qobject_cast<orv::ClickableLabel *>(sender)) {
        player_->play(label->hint());
    }
}

void TForm1::md(QWidget *sender, Qt::MouseButton) { flash_->press(sender); }

void TForm1::mu(QWidget *sender, Qt::MouseButton) { flash_->release(sender); }

// ---- Overlays

void TForm1::openOverlay(QFrame *panel, int left)
{
    // The panel is not raised, so the stacking stays as the constructor made it: Panel6, if shown,
    // stays above Panel2 and Panel4 on the same half.
    panel->move(left, overlayY);
    panel->show();
}

void TForm1::Button1Click() { openOverlay(Panel2, leftHalfX); }
void TForm1::Button2Click() { openOverlay(Panel3, rightHalfX); }

// Opening the drill always draws a new item; one left on show when the panel was closed is not
// resumed.
void TForm1::Button3Click()
{
    openOverlay(Panel6, leftHalfX);
    NextKana();
}

void TForm1::Button4Click()
{
    openOverlay(Panel7, rightHalfX);
    NextKana2();
}

void TForm1::Button5Click() { openOverlay(Panel4, leftHalfX); }
void TForm1::Button6Click() { openOverlay(Panel5, rightHalfX); }
void TForm1::Button7Click() { Panel2->hide(); }
void TForm1::Button8Click() { Panel3->hide(); }
void TForm1::Button9Click() { Panel4->hide(); }
void TForm1::Button10Click() { Panel5->hide(); }
// Closing a drill only hides it; its timer runs on unseen.
void TForm1::Button11Click() { Panel6->hide(); }
void TForm1::Button13Click() { Panel7->hide(); }

// ---- Drills

void TForm1::NextKana() { startItem(hiragana_); }
void TForm1::NextKana2() { startItem(katakana_); }
void TForm1::CK(QWidget *sender) { checkAnswer(hiragana_, sender); }
void TForm1::CK2(QWidget *sender) { checkAnswer(katakana_, sender); }
void TForm1::Timer1Timer() { tick(hiragana_); }
void TForm1::Timer2Timer() { tick(katakana_); }

void TForm1::startItem(DrillView &view)
{
    // Must come first, as the text and the tag below are both read from the drill's new current
    // number.
    view.drill.next();
    view.kana->setText(kanaText(kanaEntry(view.drill.current()), view.script));
    view.kana->setProperty("tag", view.drill.current());
    // After a right answer the timer is stopped, so the new kana gets a full first second. When
    // the drill is opened with the timer running, the first step can be shorter: 700 ms after the
    // last tick, the next one comes in 300 ms.
    if (!view.timer->isActive()) {
        view.timer->start(); // a running timer keeps its rhythm
    }
    view.counter->setText(QStringLiteral("0"));
    orv::setFontColour(view.counter, black);
}

void TForm1::checkAnswer(DrillView &view, QWidget *answer)
{
    // The cast also gives null for a null pointer, which is what a waiting answer yields if its
    // label has been destroyed meanwhile.
    auto *label = qobject_cast<orv::ClickableLabel *>(answer);
    if (!label) {
        return;
    }
    if (view.pause->isActive()) {
        // The kana on show has been answered; this answer is for the next one.
        view.waiting.append(label);
        return;
    }
    // The tag is compared with the drill's own current item, not with the "tag" property of the
    // big kana label. A wrong answer changes neither the item nor the timer, so the learner can
    // try again while the seconds go on.
    if (view.drill.isRight(label->tag())) {
        PLY(label);
        // Freezes the counter at the time of the answer until startItem sets it back to 0.
        view.timer->stop();
        orv::setFontColour(view.counter, black);
        // From here until the timeout the pause counts as active, which is what sends further
        // clicks to the waiting list.
        view.pause->start();
    } else {
        for (int i = 0; i < 3; ++i) {
            beep_();
        }
    }
}

void TForm1::endPause(DrillView &view)
{
    startItem(view);
    // Each pass removes one answer, and a right one starts a new pause that ends the loop. With
    // wrong, right and a third answer waiting, the first beeps, the second is accepted, and the
    // third stays in the list for the kana after that.
    while (!view.waiting.isEmpty() && !view.pause->isActive()) {
        checkAnswer(view, view.waiting.takeFirst().data());
    }
}

void TForm1::tick(DrillView &view)
{
    const int seconds = view.drill.tick();
    // The colour is chosen afresh on every tick, so the counter turns red at the first count that
    // isLate accepts; startItem or a right answer makes it black again.
    orv::setFontColour(view.counter, KanaDrill::isLate(seconds) ? late : black);
    view.counter->setText(QString::number(seconds));
}

} // namespace pelomi
