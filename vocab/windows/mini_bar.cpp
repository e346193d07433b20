#include "vocab/windows/mini_bar.h"

#include "common/text/gbk_text.h"
#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/fonts.h"
#include "common/widgets/pictures.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/windows/accent_item.h"
#include "vocab/windows/bar_line_label.h"
#include "vocab/windows/chinese_reader_tip.h"
#include "vocab/windows/colour_key.h"
#include "vocab/windows/mark_badge.h"
#include "vocab/windows/mark_items.h"
#include "vocab/windows/speech_items.h"
#include "vocab/words/bar_line.h"
#include "vocab/words/word_store.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace tangora {
namespace {

// The background strip, drawn stretched behind the line.
class StripPicture : public QWidget {
public:
    explicit StripPicture(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (picture_.isNull()) {
            picture_ = orv::readPng(QStringLiteral(":/tangora/bar_strip.png"));
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }

private:
    QImage picture_;
};

} // namespace

MiniBar::MiniBar(BrowseSession &session, WordSpeaker &speaker, MarkMemory &memory,
                 SeeThrough seeThrough)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      session_(session), speaker_(speaker), memory_(memory), seeThrough_(seeThrough)
{
    setObjectName(QStringLiteral("TForm2"));
    setFixedSize(910, 28);
    if (seeThrough_ == SeeThrough::Alpha) {
        // Whatever the strip and the line leave unpainted stays transparent.
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        orv::fillBackground(this, orv::colours::red); // the see-through colour key
    }

    auto *image = new StripPicture(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(173, -2, 708, 30);

    barLine_ = new BarLineLabel(this);
    barLine_->setObjectName(QStringLiteral("ll"));
    barLine_->setGeometry(185, 5, 685, 16);
    orv::fillBackground(barLine_, orv::colours::gradientActiveCaption);
    orv::setFontColour(barLine_, orv::colours::windowText);
    barLine_->setFont(orv::fonts::pixelFont(orv::fonts::Face::Mincho, 16));
    barLine_->setMeaningFont(orv::fonts::pixelFont(orv::fonts::Face::Song, 16));
    barLine_->setContextMenuPolicy(Qt::CustomContextMenu);
    barLine_->installEventFilter(this);

    // In the see-through margin left of the strip, the line's start; part of the window's shape
    // only while it shows.
    markBadge_ = new MarkBadge(this);
    markBadge_->move(173 - MarkBadge::badgeSize.width() - 3, 2);

    buildMenu();

    stepTimer_ = new QTimer(this);
    stepTimer_->setObjectName(QStringLiteral("Timer1"));
    stepTimer_->setTimerType(Qt::PreciseTimer); // steps at its interval, not on whole seconds
    stepTimer_->setInterval(session_.stepInterval());
    connect(stepTimer_, &QTimer::timeout, &session_, &BrowseSession::barTick);
    connect(stepTimer_, &QTimer::timeout, &speaker_, &WordSpeaker::timerStepped);

    connect(&session_, &BrowseSession::barWordChanged, this, &MiniBar::showBarWord);
    connect(&session_, &BrowseSession::bankLoaded, this, &MiniBar::markLevel);
    connect(&session_, &BrowseSession::marksChanged, this, &MiniBar::showMark);
    connect(&session_, &BrowseSession::stepIntervalChanged, stepTimer_,
            qOverload<int>(&QTimer::setInterval));
}

void MiniBar::buildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    auto addItem = [this](const char *name, const QString &caption) {
        QAction *action = menu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(addItem("N1", QStringLiteral("上一个单词")), &QAction::triggered, &session_,
            &BrowseSession::stepBack);
    connect(addItem("N2", QStringLiteral("下一个单词")), &QAction::triggered, &session_,
            &BrowseSession::stepForward);
    menu_->addSeparator()->setObjectName(QStringLiteral("N3"));
    for (const BankFacts &facts : bankTable()) {
        QAction *action = addItem(facts.menuName, QString::fromUtf8(facts.menuCaption));
        action->setCheckable(true);
        // Also the level already loaded: it starts again from its first entry.
        connect(action, &QAction::triggered, this,
                [this, bank = facts.bank] { session_.loadBank(bank); });
        levelItems_[size_t(facts.bank)] = action;
    }
    menu_->addSeparator()->setObjectName(QStringLiteral("N5"));
    connect(addItem("N4", QStringLiteral("返      回")), &QAction::triggered, this,
            &MiniBar::backRequested);
    // Speech comes after the described items, which stay as they are.
    menu_->addSeparator()->setObjectName(QStringLiteral("speechSeparator"));
    addSpeechItems(*menu_, speaker_);
    addAccentItem(*menu_, session_);
    const MarkItems marks = addMarkItems(*menu_, session_, memory_, [this] { return lineWord_; });
    addActions({marks.known, marks.notYet, marks.clear});
    connect(barLine_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu_->popup(barLine_->mapToGlobal(at)); });
}

void MiniBar::startStepping()
{
    // QTimer::start() on a running timer starts its interval again: a running timer is left
    // alone, so the next step comes when it was due.
    if (!stepTimer_->isActive()) {
        stepTimer_->start();
    }
}

void MiniBar::stopStepping() { stepTimer_->stop(); }

void MiniBar::showBarWord()
{
    const WordStore &store = session_.store();
    const int k = store.cursor();
    const QString line =
        orv::fromGbk(barLine(store.headword(k), store.reading(k), store.meaning(k)));
    // The meaning is the last part, before the closing gap.
    barLine_->setLine(line, line.size() - qsizetype(barLineGap.size()) -
                                orv::fromGbk(store.meaning(k)).size());
    // The position stays the tooltip's first line; a note for Chinese readers comes below it.
    const std::string_view note = session_.note(k);
    barLine_->setToolTip(
        chineseReaderTip(QString::fromStdString(store.position()), note,
                         note.empty() ? std::string_view() : session_.chineseSpelling(k)));
    lineWord_ = session_.wordAt(k);
    showMark();
    if (isVisible()) {
        speaker_.wordShown();
    }
}

void MiniBar::markLevel(Bank bank)
{
    for (size_t i = 0; i < levelItems_.size(); ++i) {
        levelItems_[i]->setChecked(i == size_t(bank));
    }
}

void MiniBar::showMark()
{
    const bool shown = markBadge_->isVisibleTo(this);
    markBadge_->setMark(lineWord_ ? session_.markOf(*lineWord_) : WordMark::None);
    if (markBadge_->isVisibleTo(this) != shown) {
        // The badge comes into the window's shape or leaves it.
        if (isVisible()) {
            fitShapeToPicture();
        } else {
            masked_ = false;
        }
    }
}

void MiniBar::fitShapeToPicture()
{
    // Only the strip, the line and the badge are part of the window: the see-through pixels are
    // left out of the mask, so they are neither drawn nor take clicks. With a compositor they
    // are transparent already and the mask is the window's input shape only.
    // Drawn at one device pixel per logical pixel, so the mask is in the window's own
    // coordinates under any screen scale factor. The old mask goes first: what it left out would
    // not be drawn.
    masked_ = true;
    clearMask();
    if (seeThrough_ == SeeThrough::Alpha) {
        QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(1);
        picture.fill(Qt::transparent);
        render(&picture);
        setMask(paintedRegion(picture));
    } else {
        QImage picture(size(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(1);
        render(&picture);
        setMask(colourKeyRegion(picture, orv::colours::red));
    }
}

void MiniBar::showEvent(QShowEvent *event)
{
    move(screenPosition);
    QWidget::showEvent(event);
    if (!masked_) {
        fitShapeToPicture();
    }
}

bool MiniBar::event(QEvent *event)
{
    // Each activation puts the bar back in its place and makes sure its timer runs. Closing a
    // popup menu hands the activation back to the bar, also when the menu's back item has just
    // hidden it: only a visible bar takes up its place and timer.
    if (event->type() == QEvent::WindowActivate && isVisible()) {
        move(screenPosition);
        startStepping();
    }
    return QWidget::event(event);
}

bool MiniBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == barLine_ && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            barLine_->rect().contains(mouse->position().toPoint())) {
            menu_->popup(QCursor::pos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MiniBar::openMenuFromKeyboard()
{
    menu_->popup(barLine_->mapToGlobal(barLine_->rect().bottomLeft()));
}

void MiniBar::keyPressEvent(QKeyEvent *event)
{
    // The menu key, where the window system does not turn it into a context-menu request, and
    // Shift+F10; Escape closes the menu as the menu itself does.
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        openMenuFromKeyboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MiniBar::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu key, as X11 and Windows report it. A right click outside the line (on the strip
    // picture) opens nothing.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openMenuFromKeyboard();
    }
}

void MiniBar::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit backRequested();
}

} // namespace tangora
