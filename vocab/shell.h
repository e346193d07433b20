#pragma once

#include "browse_session.h"

#include <memory>

namespace tangora {

class BrowseWindow;
class MiniBar;
class SearchWindow;
class SettingsDialog;
class StartWindow;

// The program's windows and their hand-overs. The five windows are made once, in a fixed
// order, and live as long as the shell; of the start window, the browsing window, the bar and
// the search window one is visible at a time. Windows ask for a hand-over by a signal and the
// shell does the hiding and showing, so no window needs to know another.
class Shell {
public:
    explicit Shell(BrowseSession::BankSource source = BrowseSession::defaultSource());
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    BrowseSession &session() { return session_; }
    StartWindow &startWindow() { return *start_; }
    SettingsDialog &settingsDialog() { return *settings_; }
    BrowseWindow &browseWindow() { return *browse_; }
    MiniBar &miniBar() { return *bar_; }
    SearchWindow &searchWindow() { return *search_; }

private:
    void connectHandOvers();

    BrowseSession session_; // outlives the windows that draw it
    std::unique_ptr<StartWindow> start_;
    std::unique_ptr<SettingsDialog> settings_;
    std::unique_ptr<BrowseWindow> browse_;
    std::unique_ptr<MiniBar> bar_;
    std::unique_ptr<SearchWindow> search_;
};

} // namespace tangora
