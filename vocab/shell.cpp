/*
 * Creates one browsing session and the windows, then connects their request signals to lambdas
 * that swap what is on screen. The browsing window is the hub: the other windows lead to it or are
 * opened from it. Going to the bar and back also starts and stops its stepping. The constructor
 * itself shows no window, so the caller has to show the first one.
 */
#include "shell.h"

#include "browse_window.h"
#include "mini_bar.h"
#include "search_window.h"
#include "settings_dialog.h"
#include "start_window.h"
#include "titles.h"

#include <QCoreApplication>

namespace tangora {

Shell::Shell(BrowseSession::BankSource source) : session_(std::move(source))
{
    start_ = std::make_unique<StartWindow>();
    settings_ = std::make_unique<SettingsDialog>(session_);
    QCoreApplication::setApplicationName(applicationTitle);
    browse_ = std::make_unique<BrowseWindow>(session_);
    bar_ = std::make_unique<MiniBar>(session_);
    search_ = std::make_unique<SearchWindow>(session_);
    // Comes last because it uses all five window pointers.
    connectHandOvers();
}

// Defined here, where the window classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
Shell::~Shell() = default;

void Shell::connectHandOvers()
{
    // Each hand-over hides the window that asks, then shows the next one.
    QObject::connect(start_.get(), &StartWindow::enterRequested, browse_.get(), [this] {
        start_->hide();
        browse_->show();
        browse_->activateWindow();
    });
    QObject::connect(start_.get(), &StartWindow::quitRequested, start_.get(),
                     [] { QCoreApplication::exit(0); });

    QObject::connect(browse_.get(), &BrowseWindow::backRequested, start_.get(), [this] {
        browse_->hide();
        start_->show();
    });
    QObject::connect(browse_.get(), &BrowseWindow::miniBarRequested, bar_.get(), [this] {
        browse_->hide();
        bar_->startStepping();
        bar_->show();
    });
    QObject::connect(browse_.get(), &BrowseWindow::searchRequested, search_.get(), [this] {
        browse_->hide();
        search_->showAfresh();
    });
    // Modal; the browsing window stays visible behind it.
    QObject::connect(browse_.get(), &BrowseWindow::settingsRequested, settings_.get(),
                     [this] { settings_->exec(); });

    QObject::connect(bar_.get(), &MiniBar::backRequested, browse_.get(), [this] {
        bar_->hide();
        browse_->show();
        bar_->stopStepping();
    });
    QObject::connect(search_.get(), &SearchWindow::backRequested, browse_.get(), [this] {
        search_->hide();
        browse_->show();
    });
    // Sent for accepted and rejected dialogs alike.
    QObject::connect(settings_.get(), &QDialog::finished, browse_.get(),
                     [this] { browse_->show(); });
}

} // namespace tangora
