/*
 * Runs the browsing window around the word store it owns: handlers change the store, then redraw
 * from it. Choosing a level fills the store and goes to entry 1; the step buttons and the timer
 * move the cursor from there. While the store is empty, handlers that need words refuse with a
 * message or simply return. Other windows are called through windows_, and the bar must exist by
 * the first activation, because that already loads a bank and syncs the bar.
 */
#include "main_window.h"

#include "colours.h"
#include "fonts.h"
#include "gbk_text.h"
#include "message_box.h"
#include "mini_bar.h"
#include "release_check_box.h"
#include "search_window.h"
#include "settings_dialog.h"
#include "start_window.h"
#include "controls.h"
#include "window_placement.h"
#include "windows.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tangora {
namespace {

const QString noBankMessage = QStringLiteral("请选择词库后再进行操作。");
const QString noBankBarMessage = QStringLiteral("请选择词库后再进行小窗口浏览。");
const QString noBankSearchMessage = QStringLiteral("请选择词库后再进行查询。");

struct LevelButtonItem {
    // Also the index into levelButtons_, so the row order does not affect which button a bank
    // finds.
    Bank bank;
    const char *name;
    const char *caption;
    QRect geometry;
    const char *hint;
};

const LevelButtonItem levelButtonItems[] = {
    {Bank::Level1, "OPBJD1", "国际日语能力考试 1 级单词", {88, 16, 185, 17}, nullptr},
    {Bank::Level2Supplement, "OPBGJ1", "日语能力考试 2 级补充单词", {280, 16, 185, 17},
     "1级预备单词，2级补充单词。"},
    {Bank::Level2, "OPBGJ2", "国际日语能力考试 2 级单词", {88, 40, 185, 17}, nullptr},
    {Bank::Level3, "OPBGJ3", "国际日语能力考试 3 级单词", {280, 40, 185, 17}, nullptr},
    {Bank::Level4, "OPBGJ4", "国际日语能力考试 4 级单词", {472, 40, 185, 17}, nullptr},
};

struct ButtonItem {
    const char *name;
    const char *caption;
    QRect geometry;
    const char *hint;
    void (TForm1::*handler)();
};

// The buttons are created in this order, which is also the order in which Tab moves through them.
const ButtonItem buttonItems[] = {
    {"BTNFD", "↓", {9, 39, 33, 18}, "浏览字号减小", &TForm1::BTNFDClick},
    {"BTNFU", "↑", {48, 39, 33, 18}, "浏览字号增大", &TForm1::BTNFUClick},
    {"BTNPREV", "← 上", {472, 14, 49, 19}, "前一个单词", &TForm1::BTNPREVClick},
    {"BTNNEXT", "下  →", {608, 14, 47, 19}, "后一个单词", &TForm1::BTNNEXTClick},
    {"Button2", "查询", {665, 13, 44, 23}, nullptr, &TForm1::Button2Click},
    {"Button3", "设置", {665, 38, 44, 23}, nullptr, &TForm1::Button3Click},
    {"Button1", "小窗", {712, 13, 44, 23}, "小型浏览窗口", &TForm1::Button1Click},
    {"BTNEXIT", "返回", {712, 38, 44, 23}, nullptr, &TForm1::BTNEXITClick},
};

struct WordLineItem {
    const char *name;
    QRect geometry;
};

const WordLineItem wordLineItems[] = {
    {"JPJM", {0, 16, 761, 65}},
    {"JPHZ", {-2, 88, 761, 65}},
    {"CNMEAN", {-2, 160, 761, 65}},
};

// Points to pixels at 96 per inch, rounded to the nearest by adding half of 72. The largest size,
// 44 points, gives (4224 + 36) / 72 = 59, where plain division would give 58.
int pointsToPixels(int points) { return (points * 96 + 36) / 72; }

} // namespace

// Only stores the reference to the other windows and calls none of them, so they need not exist
// yet. No bank is loaded here either; that waits for the first activation.
TForm1::TForm1(Windows &windows)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      windows_(windows), store_(std::make_unique<WordStore>())
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Tangora 2005 （ Orvalle 2 ）"));
    setFixedSize(776, 304);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 761, 233);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    orv::fillBackground(panel, orv::colours::skyBlue);
    for (int i = 0; i < 3; ++i) {
        auto *line = new QLabel(panel);
        line->setObjectName(QLatin1String(wordLineItems[i].name));
        line->setGeometry(wordLineItems[i].geometry);
        line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        line->setWordWrap(true);
        // Keeps an entry that happens to contain angle brackets from being read as markup.
        line->setTextFormat(Qt::PlainText);
        QPalette pal = line->palette();
        pal.setColor(QPalette::WindowText, i == 2 ? orv::colours::navy : orv::colours::windowText);
        line->setPalette(pal);
        lines_[i] = line;
    }
    lines_[2]->setText(QStringLiteral("请选择要浏览的单词"));
    // Writes through all of lines_ without a null check, so it has to come after the loop.
    applyWordFont();

    auto *gpb = new QGroupBox(this);
    gpb->setObjectName(QStringLiteral("GPB"));
    gpb->setGeometry(8, 232, 761, 65);
    orv::fillBackground(gpb, orv::colours::skyBlue);

    atBrowse_ = new ReleaseCheckBox(QStringLiteral("自动浏览"), gpb);
    atBrowse_->setObjectName(QStringLiteral("ATBROWSE"));
    atBrowse_->setGeometry(8, 16, 73, 17);
    // The two signals share the work. toggled starts and stops the timer, also when code changes
    // the box; mouseReleased deals with a click made while no bank is loaded.
    connect(atBrowse_, &QCheckBox::toggled, this, &TForm1::ATBROWSEClick);
    connect(atBrowse_, &ReleaseCheckBox::mouseReleased, this, &TForm1::ATBROWSEMouseUp);

    for (const LevelButtonItem &item : levelButtonItems) {
        auto *radio = new QRadioButton(QString::fromUtf8(item.caption), gpb);
        radio->setObjectName(QLatin1String(item.name));
        radio->setGeometry(item.geometry);
        if (item.hint) {
            radio->setToolTip(QString::fromUtf8(item.hint));
        }
        const Bank bank = item.bank;
        // Fires for the button being left as well as for the one chosen; levelButtonToggled()
        // drops the first.
        connect(radio, &QRadioButton::toggled, this,
                [this, bank](bool checked) { levelButtonToggled(bank, checked); });
        levelButtons_[int(bank)] = radio;
    }

    wdcount_ = new QLabel(QStringLiteral("0/0"), gpb);
    wdcount_->setObjectName(QStringLiteral("wdcount"));
    wdcount_->setGeometry(520, 15, 89, 17);
    wdcount_->setAlignment(Qt::AlignCenter);

    for (const ButtonItem &item : buttonItems) {
        auto *button = new QPushButton(QString::fromUtf8(item.caption), gpb);
        button->setObjectName(QLatin1String(item.name));
        button->setGeometry(item.geometry);
        button->setAutoDefault(false);
        if (item.hint) {
            button->setToolTip(QString::fromUtf8(item.hint));
        }
        connect(button, &QPushButton::clicked, this, item.handler);
    }

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Sets the interval only. The timer stands still until ATBROWSEClick() starts it.
    timer1_->setInterval(startInterval);
    connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

TForm1::~TForm1() = default;

// Draws the entry under the cursor, so callers move the cursor first. The bar is not updated here;
// handlers that want it to follow call ShowBarWord() themselves.
void TForm1::ShowCurrentWord()
{
    const WordStore &s = *store_;
    const int k = s.cursor();
    lines_[0]->setText(orv::fromGbk(s.headword(k)));
    lines_[1]->setText(orv::fromGbk(s.readingOrHeadword(k)));
    lines_[2]->setText(orv::fromGbk(s.meaning(k)));
    wdcount_->setText(QString::fromStdString(s.position()));
}

// Fills the store, tells the bar, then lets finishLoad() reset the place and redraw. The bar is
// therefore told while the cursor still holds its earlier position. This method checks no radio
// button itself.
int TForm1::loadBank(Bank bank)
{
    const int count = fillStore(*store_, bank);
    // The level-1 loader leaves the bar's level marks to its radio button's handler.
    if (bank != Bank::Level1) {
        windows_.form2->SyncBarLevel();
    }
    return finishLoad(bank, count);
}

int TForm1::finishLoad(Bank, int count)
{
    // The cursor left from the previous bank could lie beyond the end of a shorter one, so place
    // and count are both set before anything is drawn.
    store_->setCursor(1);
    store_->setWordCount(count);
    ShowCurrentWord();
    return count;
}

int TForm1::LoadLevel1Bank() { return loadBank(Bank::Level1); }
int TForm1::LoadLevel2Bank() { return loadBank(Bank::Level2); }
int TForm1::LoadLevel2SupplementBank() { return loadBank(Bank::Level2Supplement); }
int TForm1::LoadLevel3Bank() { return loadBank(Bank::Level3); }
int TForm1::LoadLevel4Bank() { return loadBank(Bank::Level4); }

void TForm1::levelButtonToggled(Bank bank, bool checked)
{
    // Runs only when a level button becomes checked; choosing the level that is already
    // chosen changes nothing.
    if (!checked) {
        return;
    }
    loadBank(bank);
    // loadBank() has already synced the bar for the other banks, so each choice of a level syncs
    // it once.
    if (bank == Bank::Level1) {
        windows_.form2->SyncBarLevel();
    }
    wdcount_->setText(QString::fromStdString(store_->position()));
}

void TForm1::FormActivate()
{
    // Only the first activation chooses level 4; later ones keep the learner's level and place.
    if (activatedOnce_) {
        return;
    }
    // Set before the button is checked, because setChecked() runs levelButtonToggled() and the
    // whole load before it returns. An activation arriving in the meantime then stops at the test
    // above.
    activatedOnce_ = true;
    levelButtons_[int(Bank::Level4)]->setChecked(true);
}

void TForm1::refuse(const QString &message)
{
    orv::MessageBoxService::current().inform(this, applicationTitle, message);
}

void TForm1::BTNPREVClick()
{
    // The test comes before the step, so the cursor is never moved in an empty store.
    if (store_->isEmpty()) {
        refuse(noBankMessage);
        return;
    }
    PreviousWord();
    ShowCurrentWord();
    windows_.form2->ShowBarWord();
}

void TForm1::BTNNEXTClick()
{
    if (store_->isEmpty()) {
        refuse(noBankMessage);
        return;
    }
    // Step first, then draw: both displays read the cursor. A step by hand updates the bar as well
    // as this window.
    NextWord();
    ShowCurrentWord();
    windows_.form2->ShowBarWord();
}

// Makes the timer match the box. With an empty store it leaves the timer alone, and
// ATBROWSEMouseUp() clears the box after a mouse click.
void TForm1::ATBROWSEClick()
{
    if (store_->isEmpty()) {
        return;
    }
    if (atBrowse_->isChecked()) {
        timer1_->start();
    } else {
        timer1_->stop();
    }
}

void TForm1::ATBROWSEMouseUp()
{
    if (!store_->isEmpty()) {
        return;
    }
    // Clearing a checked box runs ATBROWSEClick(), which returns early on the empty store. That is
    // why the timer is stopped explicitly on the next line.
    atBrowse_->setChecked(false);
    timer1_->stop();
    refuse(noBankMessage);
}

// Steps like BTNNEXTClick(), but an empty store brings no message and the bar is not told of the
// new word.
void TForm1::Timer1Timer()
{
    if (store_->isEmpty()) {
        return;
    }
    NextWord();
    ShowCurrentWord();
}

void TForm1::BTNFUClick()
{
    // Testing before adding keeps the size in range only because start and limits are all even:
    // 22, 24 and so on up to 42, then 44, where it stops. An odd start would pass 43 and end at
    // 45.
    if (fontPoints_ < maxFontPoints) {
        fontPoints_ += 2;
        applyWordFont();
    }
}

void TForm1::BTNFDClick()
{
    // The mirror of growing: 16 goes down to 14 and stays there. The font is applied again only
    // when the size has changed.
    if (fontPoints_ > minFontPoints) {
        fontPoints_ -= 2;
        applyWordFont();
    }
}

void TForm1::applyWordFont()
{
    const int pixels = pointsToPixels(fontPoints_);
    lines_[0]->setFont(orv::fonts::pixelFont(orv::fonts::Face::Mincho, pixels));
    lines_[1]->setFont(orv::fonts::pixelFont(orv::fonts::Face::Mincho, pixels));
    lines_[2]->setFont(orv::fonts::pixelFont(orv::fonts::Face::Song, pixels));
}

// Hands over to the bar with its timer already running. Hiding does not stop timer1_, so with the
// box checked this window goes on stepping the store out of sight.
void TForm1::Button1Click()
{
    if (store_->isEmpty()) {
        refuse(noBankBarMessage);
        return;
    }
    hide();
    windows_.form2->barTimer()->start();
    windows_.form2->show();
}

void TForm1::Button2Click()
{
    if (store_->isEmpty()) {
        refuse(noBankSearchMessage);
        return;
    }
    hide();
    windows_.form3->show();
}

// Needs no bank, and this window is not hidden while the dialog runs.
void TForm1::Button3Click() { windows_.form5->exec(); }

// Also called by closeEvent(), so it must work without a button press behind it.
void TForm1::BTNEXITClick()
{
    hide();
    windows_.form4->show();
}

void TForm1::showEvent(QShowEvent *event)
{
    // Centres on the first show only; later shows leave the window where the learner put it.
    if (!placed_) {
        placed_ = true;
        orv::centreOnScreen(this);
    }
    QWidget::showEvent(event);
    if (!activatedOnce_) {
        // Where the window system activates no window (no window manager), showing counts
        // as the first activation.
        QTimer::singleShot(0, this, [this] {
            // The window may be hidden again before this runs. If a real activation came first,
            // FormActivate() returns at once, so the bank is not loaded twice.
            if (isVisible()) {
                FormActivate();
            }
        });
    }
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Runs on every activation, such as a return from another window; the flag in
        // FormActivate() makes the repeats harmless.
        FormActivate();
    }
    return QWidget::event(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing only hands back to the start window; the window stays alive, hidden.
    event->accept();
    // Hides this window and shows the start window before Qt completes the close.
    BTNEXITClick();
}

} // namespace tangora
