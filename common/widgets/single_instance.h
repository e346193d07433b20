#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QWidget;

namespace orv {

// One running copy of a program per user and display. The first copy listens on a local socket
// whose name comes from the program, the user and the display; a later start finds it there,
// asks it to bring its window up and ends. A socket left behind by a copy that crashed answers
// nobody, and is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // programId: the program's reverse-DNS id; display: where its windows go, as
    // currentDisplay() names it.
    SingleInstance(const QString &programId, const QString &display, QObject *parent = nullptr);
    // On the display of this application object, which must be made first.
    explicit SingleInstance(const QString &programId, QObject *parent = nullptr)
        : SingleInstance(programId, currentDisplay(), parent)
    {}
    ~SingleInstance() override;

    // The display the application's windows go to, or empty where it shares none with other
    // programs (Qt's offscreen platform): there, handedToRunningCopy() is always false and
    // listen() does nothing.
    static QString currentDisplay();

    // True when a running copy took the request to come forward: this start should end.
    bool handedToRunningCopy();

    // Takes the requests of later starts; each calls comeForward. False when the socket could
    // not be set up (the program then runs without the check).
    bool listen(std::function<void()> comeForward);

    // The socket's name: the same for every start by one user on one display, different for
    // another user or display.
    const QString &serverName() const { return serverName_; }

private:
    void takeRequest();

    QString serverName_; // empty where the platform has no shared display
    QLocalServer *server_ = nullptr;
    std::function<void()> comeForward_;
};

// The window a learner last saw of this program, brought to the front: the dialog that blocks
// it, else the visible window (restored if minimised). Does nothing when none is visible.
void bringVisibleWindowForward();

} // namespace orv
