#pragma once

// Shared pieces of the window tests: a recorder in place of the modal message box, and the
// program's windows made afresh for each test.
#include "main_window.h"
#include "start_window.h"
#include "message_box.h"
#include "windows.h"

#include <QLabel>
#include <QStringList>
#include <QTest>

#include <memory>

class MessageRecorder : public orv::MessageBoxService {
public:
    MessageRecorder() { install(this); }
    ~MessageRecorder() override { install(nullptr); }
    void inform(QWidget *, const QString &title, const QString &text) override
    {
        titles << title;
        texts << text;
    }
    QStringList titles;
    QStringList texts;
};

// The program's windows made afresh for each test, with the message box replaced.
struct WindowsFixture {
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<tangora::Windows> w;

    void createWindows()
    {
        recorder = std::make_unique<MessageRecorder>();
        w = std::make_unique<tangora::Windows>();
    }
    void destroyWindows()
    {
        w.reset();
        recorder.reset();
    }
};

// Shows the browsing window as the start window's Enter does and waits for its first load.
inline void enterBrowsing(tangora::Windows &w)
{
    w.form4->show();
    w.form4->Button1Click();
    QTRY_COMPARE(w.form1->findChild<QLabel *>(QStringLiteral("wdcount"))->text(), QStringLiteral("1/731"));
}

inline QString textOf(QWidget *root, const char *name)
{
    return root->findChild<QLabel *>(QLatin1String(name))->text();
}
