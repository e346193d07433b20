#pragma once

#include <QString>

class QWidget;

namespace orv {

// The programs report to the learner through a modal box with a title, one OK button and
// no icon; a question that may not be taken back has a Yes and a No button, No the default.
// Tests install a recorder instead of the real box.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void inform(QWidget *parent, const QString &title, const QString &text) = 0;
    // True for Yes.
    virtual bool ask(QWidget *parent, const QString &title, const QString &text) = 0;

    static MessageBoxService &current();
    // Passing nullptr restores the real modal box.
    static void install(MessageBoxService *service);
};

} // namespace orv
