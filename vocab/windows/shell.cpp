#include "vocab/windows/shell.h"

#include "vocab/speech/open_jtalk_engine.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/windows/browse_window.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_window.h"
#include "vocab/windows/settings_dialog.h"
#include "vocab/windows/start_window.h"
#include "vocab/windows/titles.h"

#include "common/widgets/window_reach.h"

#include <QCoreApplication>

namespace tangora {

Shell::Shell(BrowseSession::BankSource source, SpeechSetup speech, orv::SoundPlayer *player)
    : session_(std::move(source)),
      speaker_(std::make_unique<WordSpeaker>(
          session_, std::make_unique<OpenJTalkEngine>(std::move(speech)), player))
{
    start_ = std::make_unique<StartWindow>();
    browse_ = std::make_unique<BrowseWindow>(session_, *speaker_);
    // The dialog belongs to the browsing window: as a transient of the window it blocks it is
    // kept with that window, by the window manager and by us.
    settings_ = new SettingsDialog(session_, browse_.get());
    orv::keepWithItsWindow(settings_);
    bar_ = std::make_unique<MiniBar>(session_, *speaker_);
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
