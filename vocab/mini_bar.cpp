#include "mini_bar.h"

#include "bar_line.h"
#include "colours.h"
#include "fonts.h"
#include "gbk_text.h"
#include "main_window.h"
#include "colour_key.h"
#include "controls.h"
#include "windows.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

namespace tangora {
namespace {

// Level index -> level name (menu caption), menu item and bank.
struct LevelItem {
    const char *name;
    const char *item;
    Bank bank;
};

const LevelItem levels[] = {
    {"日语 1 级词", "N11", Bank::Level1},
    {"日语 2 级补充词", "N21", Bank::Level2Supplement},
    {"日语 2 级词", "N22", Bank::Level2},
    {"日语 3 级词", "N31", Bank::Level3},
    {"日语 4 级词", "N41", Bank::Level4},
};

// The background strip, drawn stretched behind the line.
class StripPicture : public QWidget {
public:
    explicit StripPicture(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (picture_.isNull()) {
            picture_.load(QStringLiteral(":/tangora/bar_strip.png"));
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }

private:
    QImage picture_;
};

} // namespace

TForm2::TForm2(Windows &windows)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      windows_(windows)
{
    setObjectName(QStringLiteral("TForm2"));
    setFixedSize(910, 28);
    orv::fillBackground(this, orv::colours::red); // the see-through colour key

    auto *image = new StripPicture(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(173, -2, 708, 30);

    ll_ = new QLabel(this);
    ll_->setObjectName(QStringLiteral("ll"));
    ll_->setGeometry(185, 5, 685, 16);
    ll_->setTextFormat(Qt::PlainText);
    ll_->setWordWrap(false);
    ll_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ll_->setAutoFillBackground(true);
    QPalette linePal = ll_->palette();
    linePal.setColor(QPalette::Window, orv::colours::gradientActiveCaption);
    linePal.setColor(QPalette::WindowText, orv::colours::windowText);
    ll_->setPalette(linePal);
    ll_->setFont(orv::fonts::pixelFont(orv::fonts::Face::Mincho, 16));
    ll_->setContextMenuPolicy(Qt::CustomContextMenu);
    ll_->installEventFilter(this);

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    auto addItem = [this](const char *name, const QString &caption) {
        QAction *action = popupMenu1_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(addItem("N1", QStringLiteral("上一个单词")), &QAction::triggered, this, &TForm2::N1Click);
    connect(addItem("N2", QStringLiteral("下一个单词")), &QAction::triggered, this, &TForm2::N2Click);
    popupMenu1_->addSeparator()->setObjectName(QStringLiteral("N3"));
    for (int i = 0; i < 5; ++i) {
        QAction *action = addItem(levels[i].item, QString::fromUtf8(levels[i].name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] { chooseLevel(i); });
        levelActions_[i] = action;
    }
    popupMenu1_->addSeparator()->setObjectName(QStringLiteral("N5"));
    connect(addItem("N4", QStringLiteral("返      回")), &QAction::triggered, this, &TForm2::N4Click);
    connect(ll_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupMenu1_->popup(ll_->mapToGlobal(at)); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(startInterval);
    connect(timer1_, &QTimer::timeout, this, &TForm2::Timer1Timer);
}

QString TForm2::selectedLevelName() const
{
    return selectedLevel_ < 0 ? QString() : QString::fromUtf8(levels[selectedLevel_].name);
}

void TForm2::ShowBarWord()
{
    const WordStore &store = windows_.form1->store();
    const int k = store.cursor();
    ll_->setText(orv::fromGbk(tangora::barLine(store.headword(k), store.reading(k), store.meaning(k))));
    ll_->setToolTip(QString::fromStdString(store.position()));
}

void TForm2::markLevel(int index)
{
    selectedLevel_ = index;
    for (int i = 0; i < 5; ++i) {
        levelActions_[i]->setChecked(i == index);
    }
}

void TForm2::SyncBarLevel()
{
    for (int i = 0; i < 5; ++i) {
        if (windows_.form1->levelButton(levels[i].bank)->isChecked()) {
            markLevel(i);
        }
    }
}

void TForm2::chooseLevel(int index)
{
    markLevel(index);
    SwitchBarLevel();
}

void TForm2::SwitchBarLevel()
{
    const QString name = selectedLevelName();
    for (const LevelItem &level : levels) {
        if (name == QString::fromUtf8(level.name)) {
            windows_.form1->loadBank(level.bank);
            // Checking a radio button that was not checked loads the bank once more through
            // its handler, which also sets the level marks; the bar line waits for the next step.
            windows_.form1->levelButton(level.bank)->setChecked(true);
            return;
        }
    }
}

void TForm2::N1Click()
{
    windows_.form1->PreviousWord();
    windows_.form1->ShowCurrentWord();
    ShowBarWord();
}

void TForm2::N2Click()
{
    windows_.form1->NextWord();
    windows_.form1->ShowCurrentWord();
    ShowBarWord();
}

void TForm2::Timer1Timer()
{
    if (windows_.form1->store().isEmpty()) {
        return;
    }
    windows_.form1->NextWord();
    ShowBarWord();
    windows_.form1->ShowCurrentWord();
}

void TForm2::N4Click() { handBack(); }

void TForm2::handBack()
{
    hide();
    windows_.form1->show();
    timer1_->stop();
}

void TForm2::becomeActive()
{
    move(screenPosition);
    timer1_->start();
}

void TForm2::showEvent(QShowEvent *event)
{
    move(screenPosition);
    QWidget::showEvent(event);
    if (!maskSet_) {
        // Only the strip and the line are part of the window: every pure red pixel is left
        // out of the mask, so it is neither drawn nor takes clicks.
        // Drawn at one device pixel per logical pixel, so the mask is in the window's own
        // coordinates under any screen scale factor.
        maskSet_ = true;
        QImage picture(size(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(1);
        render(&picture);
        setMask(orv::colourKeyRegion(picture, orv::colours::red));
    }
}

bool TForm2::event(QEvent *event)
{
    // Closing a popup menu hands the activation back to the bar, also when the menu's back
    // item has just hidden it: only a visible bar takes up its place and timer.
    if (event->type() == QEvent::WindowActivate && isVisible()) {
        becomeActive();
    }
    return QWidget::event(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ll_ && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && ll_->rect().contains(mouse->position().toPoint())) {
            popupMenu1_->popup(QCursor::pos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    event->accept();
    handBack();
}

} // namespace tangora
