#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace tangora {

class MarkBook;

// Keeps the marks between runs, only when the learner asks for it: one file in the program's
// data folder, whose presence at start is the learner's "yes". While on, the file is written
// whole (a new file renamed over the old one, so a write cut off leaves the old file) soon after
// each change and when the memory ends. A file that cannot be read is never written over: it is
// renamed aside and the run starts with no marks. Each problem is told once, through problem().
class MarkMemory : public QObject {
    Q_OBJECT
public:
    static constexpr int writeDelay = 500; // ms after a change
    static inline const QString fileName = QStringLiteral("marks.json");

    // folder: where the file lives; the program's data folder unless a test gives its own.
    explicit MarkMemory(MarkBook &book, QString folder = standardFolder(),
                        QObject *parent = nullptr);
    // Writes what has not been written yet.
    ~MarkMemory() override;

    // The per-user data folder of the program (QStandardPaths::AppDataLocation).
    static QString standardFolder();
    QString filePath() const;

    // At start: reads the file when there is one, which turns the memory on.
    void load();
    bool isOn() const { return on_; }
    // On: the marks are written soon. Off: nothing is written any more and the file is deleted.
    // Refused (stays off) while a file that could not be read still stands in the way.
    void setOn(bool on);
    // Writes now when there is something to write; false when the write failed.
    bool writeNow();

signals:
    void onChanged(bool on);
    // Something the learner should know: a file set aside, a write or delete that failed.
    void problem(const QString &message);

private:
    void scheduleWrite();
    // The file could not be read: set aside, and the memory starts with no marks.
    void startAfresh(const QString &reason);
    // Renames the unreadable file to a free name beside it; false when it cannot be moved.
    bool setAside(const QString &reason);
    void changeOn(bool on);

    MarkBook &book_;
    QString folder_;
    QTimer *writeTimer_ = nullptr;
    bool on_ = false;
    bool dirty_ = false;
    // An unreadable file that could not be renamed: it must not be written over.
    bool blocked_ = false;
    bool toldWriteFailure_ = false;
};

} // namespace tangora
