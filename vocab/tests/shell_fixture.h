#pragma once

// Shared pieces of the window tests: a recorder in place of the modal message box, the
// program's windows made afresh for each test, each with an empty folder of its own for the
// marks (never the user's), and finding controls by their names.
#include "common/testing/named_child.h"
#include "common/testing/recording_message_box.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/windows/browse_window.h"
#include "vocab/windows/shell.h"
#include "vocab/windows/start_window.h"
#include "vocab/words/bank_table.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The control of that name in the window; a missing one ends the test run with its name.
template <typename T>
T &find(QObject &root, const char *name)
{
    return orv::named<T>(root, QLatin1String(name));
}

inline void click(QWidget &window, const char *button)
{
    find<QPushButton>(window, button).click();
}

inline QString textOf(QWidget &window, const char *label)
{
    return find<QLabel>(window, label).text();
}

// One tick of the window's timer.
inline void tick(QWidget &window)
{
    QVERIFY(QMetaObject::invokeMethod(&find<QTimer>(window, "Timer1"), "timeout"));
}

struct ShellFixture {
    std::unique_ptr<orv::RecordingMessageBox> recorder;
    std::unique_ptr<QTemporaryDir> dataFolder;
    std::unique_ptr<tangora::Shell> shell;

    // Speech is not there unless a test gives a setup: the windows' tests run no engine.
    void
    createShell(tangora::BrowseSession::BankSource source = tangora::BrowseSession::defaultSource(),
                tangora::SpeechSetup speech = {QStringLiteral("/nonexistent/open_jtalk"), {}, {}},
                orv::SoundPlayer *player = nullptr, QString marksFolder = {})
    {
        recorder = std::make_unique<orv::RecordingMessageBox>();
        if (marksFolder.isEmpty()) {
            dataFolder = std::make_unique<QTemporaryDir>();
            marksFolder = dataFolder->path();
        }
        shell = std::make_unique<tangora::Shell>(std::move(source), std::move(speech), player,
                                                 std::move(marksFolder));
    }
    void destroyShell()
    {
        shell.reset();
        recorder.reset();
    }

    // Shows the start window, presses Enter and waits for the first bank.
    void enter()
    {
        shell->startWindow().show();
        click(shell->startWindow(), "Button1");
        QTRY_VERIFY(shell->session().hasBank());
    }

    tangora::BrowseWindow &browse() { return shell->browseWindow(); }

    QRadioButton &levelButton(tangora::Bank bank)
    {
        return find<QRadioButton>(browse(), tangora::bankFacts(bank).radioName);
    }
};
