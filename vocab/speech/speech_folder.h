#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tangora {

// The private folder that spoken words are kept in while tangora runs, removed with it. It
// stands in the user's runtime folder where there is one (emptied at logout), else in the
// temporary folder, and holds a lock for as long as it lives: a folder whose lock is stale was
// left by a tangora that did not end cleanly (killed, or its display gone), and the next
// tangora removes it.
class SpeechFolder {
public:
    // Makes a folder in parent (by default, the place above), first removing stale ones there;
    // null when it cannot be made.
    static std::unique_ptr<SpeechFolder> make(const QString &parent = defaultParent());
    static QString defaultParent();
    // Removes the folders of tangoras that are gone, and only the files that tangora writes.
    static void removeStale(const QString &parent);

    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    explicit SpeechFolder(const QString &parent);

    QTemporaryDir dir_;
    QLockFile lock_;
};

} // namespace tangora
