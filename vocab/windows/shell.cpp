#include "vocab/windows/shell.h"

#include "vocab/speech/open_jtalk_engine.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/windows/browse_window.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_window.h"
#include "vocab/windows/settings_dialog.h"
#include "vocab/windows/start_window.h"
#include "vocab/windows/titles.h"

#include "common/widgets/message_box.h"
#include "common/widgets/window_reach.h"

#include <QCoreApplication>
#include <QTimer>

namespace tangora {

Shell::Shell(BrowseSession::BankSource source, SpeechSetup speech, orv::SoundPlayer *player,
             QString marksFolder)
    : session_(std::move(source)),
      speaker_(std::make_unique<WordSpeaker>(
          session_, std::make_unique<OpenJTalkEngine>(std::move(speech)), player)),
      memory_(std::make_unique<MarkMemory>(session_.marks(), std::move(marksFolder)))
{
    QObject::connect(memory_.get(), &MarkMemory::problem, memory_.get(),
                     [this](const QString &message) { tell(message); });
    QObject::connect(&session_, &BrowseSession::told, memory_.get(),
                     [this](const QString &message) { tell(message); });
    // Before any bank is loaded: the first word shows with its mark.
    memory_->load();
    start_ = std::make_unique<StartWindow>();
    browse_ = std::make_unique<BrowseWindow>(session_, *speaker_, *memory_);
    // The dialog belongs to the browsing window: as a transient of the window it blocks it is
    // kept with that window, by the window manager and by us.
    settings_ = new SettingsDialog(session_, browse_.get());
    orv::keepWithItsWindow(settings_);
    bar_ = std::make_unique<MiniBar>(session_, *speaker_, *memory_);
    // The bar draws no title, but the desktop shows one for it (task bar, window switcher).
    bar_->setWindowTitle(applicationTitle);
    connectHandOvers();
}

Shell::~Shell() = default;

void Shell::connectHandOvers()
{
    // Each hand-over hides the window that asks, then shows the next one, restored and active.
    QObject::connect(start_.get(), &StartWindow::enterRequested, browse_.get(), [this] {
        start_->hide();
        orv::showActive(browse_.get());
    });
    QObject::connect(start_.get(), &StartWindow::quitRequested, start_.get(),
                     [] { QCoreApplication::exit(0); });

    QObject::connect(browse_.get(), &BrowseWindow::backRequested, start_.get(), [this] {
        browse_->hide();
        orv::showActive(start_.get());
    });
    QObject::connect(browse_.get(), &BrowseWindow::miniBarRequested, bar_.get(), [this] {
        browse_->hide();
        bar_->startStepping();
        orv::showActive(bar_.get());
    });
    QObject::connect(browse_.get(), &BrowseWindow::searchRequested, browse_.get(), [this] {
        SearchWindow &search = searchWindow();
        browse_->hide();
        search.showAfresh();
    });
    // Modal; the browsing window stays visible behind it.
    QObject::connect(browse_.get(), &BrowseWindow::settingsRequested, settings_,
                     [this] { settings_->exec(); });

    QObject::connect(bar_.get(), &MiniBar::backRequested, browse_.get(), [this] {
        bar_->hide();
        orv::showActive(browse_.get());
        bar_->stopStepping();
    });
    QObject::connect(settings_, &QDialog::finished, browse_.get(),
                     [this] { orv::showActive(browse_.get()); });
}

void Shell::tell(const QString &message)
{
    // Problems with the file found at start come before any window is up.
    QTimer::singleShot(0, memory_.get(), [this, message] {
        QWidget *onShow = nullptr;
        for (QWidget *window : std::initializer_list<QWidget *>{start_.get(), browse_.get(),
                                                                bar_.get(), search_.get()}) {
            if (window && window->isVisible()) {
                onShow = window;
            }
        }
        orv::MessageBoxService::current().inform(onShow, applicationTitle, message);
    });
}

SearchWindow &Shell::searchWindow()
{
    if (!search_) {
        makeSearchWindow();
    }
    return *search_;
}

void Shell::makeSearchWindow()
{
    search_ = std::make_unique<SearchWindow>(session_);
    QObject::connect(search_.get(), &SearchWindow::backRequested, browse_.get(), [this] {
        search_->hide();
        orv::showActive(browse_.get());
    });
}

} // namespace tangora
