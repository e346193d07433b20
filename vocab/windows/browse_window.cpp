#include "vocab/windows/browse_window.h"

#include "common/text/gbk_text.h"
#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/first_event.h"
#include "common/widgets/fonts.h"
#include "common/widgets/message_box.h"
#include "common/widgets/window_placement.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/windows/accent_item.h"
#include "vocab/windows/chinese_reader_tip.h"
#include "vocab/windows/mark_badge.h"
#include "vocab/windows/mark_items.h"
#include "vocab/windows/release_check_box.h"
#include "vocab/windows/speech_items.h"
#include "vocab/windows/titles.h"
#include "vocab/windows/word_line_label.h"
#include "vocab/words/pitch_accent.h"
#include "vocab/words/word_store.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

namespace tangora {
namespace {

constexpr QRect panelGeometry{8, 8, 761, 233};
constexpr QRect groupGeometry{8, 232, 761, 65};

struct WordLineItem {
    const char *name;
    QRect geometry;
    orv::fonts::Face face;
    QColor colour;
};

const WordLineItem wordLineItems[] = {
    {"JPJM", {0, 16, 761, 65}, orv::fonts::Face::Mincho, orv::colours::windowText},
    {"JPHZ", {-2, 88, 761, 65}, orv::fonts::Face::Mincho, orv::colours::windowText},
    {"CNMEAN", {-2, 160, 761, 65}, orv::fonts::Face::Song, orv::colours::navy},
};

// Captions and names come from the bank table.
struct LevelButtonItem {
    Bank bank;
    QRect geometry;
    const char *hint;
};

const LevelButtonItem levelButtonItems[] = {
    {Bank::Level1, {88, 16, 185, 17}, nullptr},
    {Bank::Level2Supplement, {280, 16, 185, 17}, "1级预备单词，2级补充单词。"},
    {Bank::Level2, {88, 40, 185, 17}, nullptr},
    {Bank::Level3, {280, 40, 185, 17}, nullptr},
    {Bank::Level4, {472, 40, 185, 17}, nullptr},
};

struct ButtonItem {
    const char *name;
    const char *caption;
    QRect geometry;
    const char *hint;
    void (BrowseWindow::*slot)();
};

int pointsToPixels(int points) { return (points * 96 + 36) / 72; }

} // namespace

BrowseWindow::BrowseWindow(BrowseSession &session, WordSpeaker &speaker, MarkMemory &memory)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session), speaker_(speaker), memory_(memory)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(windowCaption);
    setFixedSize(776, 304);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);
    orv::onFirstShow(this, [this] { orv::centreOnScreen(this); });

    buildWordLines();
    buildControls();

    connect(&session_, &BrowseSession::bankLoaded, this, &BrowseWindow::showLevel);
    connect(&session_, &BrowseSession::wordChanged, this, &BrowseWindow::showWord);
    connect(&session_, &BrowseSession::autoBrowseChanged, this, &BrowseWindow::showAutoBrowse);
    connect(&session_, &BrowseSession::refused, this, &BrowseWindow::showRefusal);
    connect(&session_, &BrowseSession::marksChanged, this, &BrowseWindow::showMark);
    connect(&session_, &BrowseSession::stepIntervalChanged, autoBrowseTimer_,
            qOverload<int>(&QTimer::setInterval));
    connect(&session_, &BrowseSession::fontPointsChanged, this, &BrowseWindow::applyFontPoints);
    connect(&session_, &BrowseSession::wordColourChanged, this, &BrowseWindow::applyWordColour);
    connect(&session_, &BrowseSession::wordsVisibleChanged, this, [this](bool visible) {
        wordLines_[0]->setVisible(visible);
        wordLines_[1]->setVisible(visible);
    });
    connect(&session_, &BrowseSession::meaningVisibleChanged, wordLines_[2], &QWidget::setVisible);
}

void BrowseWindow::buildWordLines()
{
    QFrame *panel =
        orv::makePanel(this, QStringLiteral("Panel1"), panelGeometry, orv::colours::skyBlue);
    // The panel's left edge cuts off two columns of the lower lines, and the group box covers
    // the meaning line's last row: text is kept out of both.
    const QRect shown(0, 0, panelGeometry.width(), groupGeometry.top() - panelGeometry.top());
    for (size_t i = 0; i < wordLines_.size(); ++i) {
        const WordLineItem &item = wordLineItems[i];
        const QRect &all = item.geometry;
        const QRect inside = all & shown;
        auto *line = new WordLineLabel(panel);
        line->setObjectName(QLatin1String(item.name));
        line->setGeometry(all);
        line->setContentsMargins(inside.left() - all.left(), inside.top() - all.top(),
                                 all.right() - inside.right(), all.bottom() - inside.bottom());
        orv::setFontColour(line, item.colour);
        wordLines_[i] = line;
    }
    headwordLine_ = static_cast<WordLineLabel *>(wordLines_[0]);
    readingLine_ = static_cast<WordLineLabel *>(wordLines_[1]);
    // The readings do not move down and up as entries with and without an accent come by.
    readingLine_->setKeepsRoomForAccent(true);
    for (WordLineLabel *line : {headwordLine_, readingLine_}) {
        line->setAccentShown(session_.accentsVisible());
        connect(&session_, &BrowseSession::accentsVisibleChanged, line,
                &WordLineLabel::setAccentShown);
    }
    wordLines_[2]->setText(QStringLiteral("请选择要浏览的单词"));
    applyFontPoints(session_.fontPoints());
    // Top left, where centred lines leave room; the end of the headword line is kept free.
    markBadge_ = new MarkBadge(panel);
    markBadge_->move(6, 4);
    markBadge_->raise();
    buildWordMenu(panel);
}

void BrowseWindow::buildWordMenu(QWidget *panel)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("speechMenu"));
    const SpeechItems items = addSpeechItems(*menu, speaker_);
    // The letter S whatever its case: with Shift too (Caps Lock leaves the key unshifted).
    items.speak->setShortcuts({QKeySequence(speakKey), QKeySequence(Qt::SHIFT | speakKey)});
    addAction(items.speak); // the key works wherever the focus is in the window
    addAccentItem(*menu, session_);
    const MarkItems marks = addMarkItems(
        *menu, session_, memory_, [this] { return session_.wordAt(session_.store().cursor()); });
    addActions({marks.known, marks.notYet, marks.clear}); // their keys, as the speech key
    // The word lines pass a right click on to their panel.
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, menu,
            [panel, menu](const QPoint &at) { menu->popup(panel->mapToGlobal(at)); });
}

void BrowseWindow::buildControls()
{
    QGroupBox *group = orv::makeGroupBox(this, QStringLiteral("GPB"), QString(), groupGeometry);
    orv::fillBackground(group, orv::colours::skyBlue);

    autoBrowseBox_ = new ReleaseCheckBox(QStringLiteral("自动浏览"), group);
    autoBrowseBox_->setObjectName(QStringLiteral("ATBROWSE"));
    autoBrowseBox_->setGeometry(8, 16, 73, 17);
    connect(autoBrowseBox_, &QCheckBox::toggled, &session_, &BrowseSession::setAutoBrowse);
    connect(autoBrowseBox_, &ReleaseCheckBox::mouseReleased, &session_,
            &BrowseSession::refuseAutoBrowseWithoutBank);

    for (const LevelButtonItem &item : levelButtonItems) {
        const BankFacts &facts = bankFacts(item.bank);
        auto *radio = new QRadioButton(QString::fromUtf8(facts.radioCaption), group);
        radio->setObjectName(QLatin1String(facts.radioName));
        radio->setGeometry(item.geometry);
        if (item.hint) {
            radio->setToolTip(QString::fromUtf8(item.hint));
        }
        connect(radio, &QRadioButton::toggled, this,
                [this, bank = item.bank](bool checked) { chooseLevel(bank, checked); });
        levelButtons_[size_t(item.bank)] = radio;
    }

    counter_ = new QLabel(QStringLiteral("0/0"), group);
    counter_->setObjectName(QStringLiteral("wdcount"));
    counter_->setGeometry(520, 15, 89, 17);
    counter_->setAlignment(Qt::AlignCenter);

    static const ButtonItem buttonItems[] = {
        {"BTNFD", "↓", {9, 39, 33, 18}, "浏览字号减小", &BrowseWindow::shrinkFont},
        {"BTNFU", "↑", {48, 39, 33, 18}, "浏览字号增大", &BrowseWindow::growFont},
        {"BTNPREV", "← 上", {472, 14, 49, 19}, "前一个单词", &BrowseWindow::stepBack},
        {"BTNNEXT", "下  →", {608, 14, 47, 19}, "后一个单词", &BrowseWindow::stepForward},
        {"Button2", "查询", {665, 13, 44, 23}, nullptr, &BrowseWindow::openSearch},
        {"Button3", "设置", {665, 38, 44, 23}, nullptr, &BrowseWindow::openSettings},
        {"Button1", "小窗", {712, 13, 44, 23}, "小型浏览窗口", &BrowseWindow::openMiniBar},
        {"BTNEXIT", "返回", {712, 38, 44, 23}, nullptr, &BrowseWindow::backToStart},
    };
    for (const ButtonItem &item : buttonItems) {
        QPushButton *button =
            orv::makeButton(group, QLatin1String(item.name), QString::fromUtf8(item.caption),
                            item.geometry, item.hint ? QString::fromUtf8(item.hint) : QString());
        connect(button, &QPushButton::clicked, this, item.slot);
    }

    // ← and → step as the buttons that show them do, wherever the focus is (the window has no
    // text box that would want them); ↑ and ↓ still move the focus among the controls.
    new QShortcut(QKeySequence(Qt::Key_Left), this, this, &BrowseWindow::stepBack);
    new QShortcut(QKeySequence(Qt::Key_Right), this, this, &BrowseWindow::stepForward);

    autoBrowseTimer_ = new QTimer(this);
    autoBrowseTimer_->setObjectName(QStringLiteral("Timer1"));
    // A coarse timer would move each step by up to 5%, onto a whole second where it can.
    autoBrowseTimer_->setTimerType(Qt::PreciseTimer);
    autoBrowseTimer_->setInterval(session_.stepInterval());
    connect(autoBrowseTimer_, &QTimer::timeout, &session_, &BrowseSession::autoBrowseTick);
    // Hidden, the window steps on but says nothing: another window is on show.
    connect(autoBrowseTimer_, &QTimer::timeout, this, [this] {
        if (isVisible()) {
            speaker_.timerStepped();
        }
    });
}

void BrowseWindow::chooseLevel(Bank bank, bool checked)
{
    // Checking the radio button of the bank just loaded (from the bar's menu, or at the first
    // activation) must not load it a second time.
    if (checked && session_.loadedBank() != bank) {
        session_.loadBank(bank);
    }
}

void BrowseWindow::stepBack() { session_.stepBack(); }

void BrowseWindow::stepForward() { session_.stepForward(); }

void BrowseWindow::growFont() { session_.growFont(); }

void BrowseWindow::shrinkFont() { session_.shrinkFont(); }

void BrowseWindow::openMiniBar()
{
    if (session_.allows(BrowseSession::Action::OpenMiniBar)) {
        emit miniBarRequested();
    }
}

void BrowseWindow::openSearch()
{
    if (session_.allows(BrowseSession::Action::OpenSearch)) {
        emit searchRequested();
    }
}

void BrowseWindow::openSettings() { emit settingsRequested(); }

void BrowseWindow::backToStart() { emit backRequested(); }

void BrowseWindow::showWord()
{
    const WordStore &store = session_.store();
    const int k = store.cursor();
    wordLines_[0]->setText(orv::fromGbk(store.headword(k)));
    wordLines_[1]->setText(orv::fromGbk(store.readingOrHeadword(k)));
    showAccents(session_.accents(k));
    showChineseReaderNote(k);
    wordLines_[2]->setText(orv::fromGbk(store.meaning(k)));
    counter_->setText(QString::fromStdString(store.position()));
    showMark();
    if (isVisible()) {
        speaker_.wordShown();
    }
}

void BrowseWindow::showAccents(std::span<const std::uint8_t> types)
{
    // The mark goes over the kana: the reading line's, or the headword's where the reading line
    // shows a written form (the supplement bank keeps its kana in the headword). The first
    // type, the usual one, is drawn; the tooltip names them all.
    WordLineLabel *marked = nullptr;
    if (!types.empty()) {
        for (WordLineLabel *line : {readingLine_, headwordLine_}) {
            if (isKanaOnly(line->text())) {
                marked = line;
                break;
            }
        }
    }
    for (WordLineLabel *line : {readingLine_, headwordLine_}) {
        const bool drawn = line == marked;
        line->setAccentType(drawn ? std::optional<int>(types.front()) : std::nullopt);
        line->setToolTip(drawn ? accentTypesTip(types) : QString());
    }
}

void BrowseWindow::showChineseReaderNote(int k)
{
    const std::string_view note = session_.note(k);
    headwordLine_->setNoteBadgeShown(!note.empty());
    headwordLine_->setToolTip(
        chineseReaderTip(headwordLine_->toolTip(), note, session_.chineseSpelling(k)));
}

void BrowseWindow::showLevel(Bank bank) { levelButtons_[size_t(bank)]->setChecked(true); }

void BrowseWindow::showAutoBrowse(bool on)
{
    autoBrowseBox_->setChecked(on);
    if (on) {
        autoBrowseTimer_->start();
    } else {
        autoBrowseTimer_->stop();
    }
}

void BrowseWindow::showMark() { markBadge_->setMark(session_.markAt(session_.store().cursor())); }

void BrowseWindow::showRefusal(const QString &message)
{
    orv::MessageBoxService::current().inform(this, applicationTitle, message);
}

void BrowseWindow::applyFontPoints(int points)
{
    const int pixels = pointsToPixels(points);
    for (size_t i = 0; i < wordLines_.size(); ++i) {
        wordLines_[i]->setFont(orv::fonts::pixelFont(wordLineItems[i].face, pixels));
    }
}

void BrowseWindow::applyWordColour(std::uint32_t rgb)
{
    for (QLabel *line : wordLines_) {
        orv::setFontColour(line, QColor::fromRgb(QRgb(rgb)));
    }
}

void BrowseWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Where the window system activates no window (no window manager), showing counts as the
    // first activation; later ones change nothing.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) {
            session_.activate();
        }
    });
}

bool BrowseWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        session_.activate();
    }
    return QWidget::event(event);
}

void BrowseWindow::closeEvent(QCloseEvent *event)
{
    // Closing only hands back to the start window; the window stays alive, hidden.
    event->accept();
    emit backRequested();
}

} // namespace tangora
