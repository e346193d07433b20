#pragma once

#include "common/widgets/message_box.h"

#include <QStringList>

namespace orv {

// Takes the place of the modal message box while it lives, for tests and soak runs: it notes
// what would have been shown, and answers questions with `answer`.
class RecordingMessageBox final : public MessageBoxService {
public:
    RecordingMessageBox() { install(this); }
    ~RecordingMessageBox() override { install(nullptr); }
    RecordingMessageBox(const RecordingMessageBox &) = delete;
    RecordingMessageBox &operator=(const RecordingMessageBox &) = delete;

    void inform(QWidget *, const QString &title, const QString &text) override
    {
        titles << title;
        texts << text;
    }

    bool ask(QWidget *, const QString &title, const QString &text) override
    {
        titles << title;
        questions << text;
        return answer;
    }

    QStringList titles;
    QStringList texts;
    QStringList questions;
    bool answer = true;
};

} // namespace orv
