/*
 * Gives a running program a temporary folder guarded by a lock file, and clears away folders whose
 * lock has no living owner. make() sweeps the parent first, then creates its own folder and locks
 * it, so separate processes meet only through that lock file. A folder without one is left alone.
 */
#include "vocab/speech/speech_folder.h"

#include <QDir>
#include <QFileInfo>

namespace tangora {

namespace {

constexpr char folderPrefix[] = "tangora-speech-";
constexpr char lockName[] = "lock";

} // namespace

// The lock's path comes from dir_, so dir_ must stay declared before lock_. Destruction runs the
// other way round: the lock file goes first, then the folder.
SpeechFolder::SpeechFolder(const QString &parent)
    : dir_(parent + QLatin1Char('/') + QLatin1String(folderPrefix) + QStringLiteral("XXXXXX")),
      lock_(dir_.isValid() ? dir_.filePath(QLatin1String(lockName)) : QString())
{}

std::unique_ptr<SpeechFolder> SpeechFolder::make(const QString &parent)
{
    removeStale(parent);
    std::unique_ptr<SpeechFolder> folder(new SpeechFolder(parent));
    if (!folder->dir_.isValid()) {
        qWarning("speech: no folder for the words in %s: %s", qPrintable(parent),
                 qPrintable(folder->dir_.errorString()));
        return nullptr;
    }
    // Only the process's own death makes the lock stale, never its age.
    folder->lock_.setStaleLockTime(0);
    // A failure here only warns, and the folder is still handed out; while it holds no lock file,
    // removeStale() passes it over.
    if (!folder->lock_.tryLock(0)) {
        qWarning("speech: the lock of %s could not be taken", qPrintable(folder->path()));
    }
    return folder;
}

QString SpeechFolder::defaultParent()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative path, or one that is no existing folder, falls through to the temporary path.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    return QDir::tempPath();
}

void SpeechFolder::removeStale(const QString &parent)
{
    const QFileInfoList folders =
        QDir(parent).entryInfoList({QLatin1String(folderPrefix) + QLatin1Char('*')},
                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QDir dir(folder.absoluteFilePath());
        if (!QFileInfo::exists(dir.filePath(QLatin1String(lockName)))) {
            continue; // not one of ours, or one whose tangora is only now making it
        }
        QLockFile lock(dir.filePath(QLatin1String(lockName)));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue; // its tangora runs
        }
        // Unlocking deletes the lock file, which would otherwise keep rmdir() below from removing
        // the folder.
        lock.unlock();
        for (const QString &file :
             dir.entryList({QStringLiteral("word*.wav"), QStringLiteral("word*.wav.*")},
                           QDir::Files | QDir::Hidden)) {
            QFile::remove(dir.filePath(file));
        }
        QDir(parent).rmdir(folder.fileName()); // only if nothing else is in it
    }
}

} // namespace tangora
