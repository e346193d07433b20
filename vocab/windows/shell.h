#pragma once

#include "vocab/browsing/browse_session.h"
#include "vocab/marks/mark_memory.h"
#include "vocab/speech/speech_setup.h"

#include <memory>

namespace orv {
class SoundPlayer;
}

namespace tangora {

class BrowseWindow;
class MiniBar;
class SearchWindow;
class SettingsDialog;
class StartWindow;
class WordSpeaker;

// The program's windows and their hand-overs. The five windows are made once and live as long
// as the shell: four at its start, in a fixed order, and the search window when first asked for
// (its list and box are a tenth of tangora's start-up, and many sessions never search). Of the
// start window, the browsing window, the bar and the search window one is visible at a time.
// Windows ask for a hand-over by a signal and the shell does the hiding and showing, so no window
// needs to know another.
class Shell {
public:
    // speech: where Open JTalk's parts are; player: what plays the spoken words, null for
    // tangora's sound helper; marksFolder: where the marks are kept when the learner asks.
    explicit Shell(BrowseSession::BankSource source = BrowseSession::defaultSource(),
                   SpeechSetup speech = SpeechSetup::installed(),
                   orv::SoundPlayer *player = nullptr,
                   QString marksFolder = MarkMemory::standardFolder());
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    BrowseSession &session() { return session_; }
    WordSpeaker &speaker() { return *speaker_; }
    MarkMemory &markMemory() { return *memory_; }
    StartWindow &startWindow() { return *start_; }
    SettingsDialog &settingsDialog() { return *settings_; }
    BrowseWindow &browseWindow() { return *browse_; }
    MiniBar &miniBar() { return *bar_; }
    SearchWindow &searchWindow();

private:
    void connectHandOvers();
    void makeSearchWindow();
    // What the session or the marks' memory has to say, over the window on show (the bar's
    // timer speaks while the browsing window is hidden), once the handler that found it ends.
    void tell(const QString &message);

    BrowseSession session_; // outlives the windows that draw it
    std::unique_ptr<WordSpeaker> speaker_;
    std::unique_ptr<MarkMemory> memory_; // writes what is left when it goes, before the session
    std::unique_ptr<StartWindow> start_;
    SettingsDialog *settings_ = nullptr; // owned by the browsing window
    std::unique_ptr<BrowseWindow> browse_;
    std::unique_ptr<MiniBar> bar_;
    std::unique_ptr<SearchWindow> search_;
};

} // namespace tangora
