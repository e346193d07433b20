// Where the spoken words are kept, and what is removed of folders that earlier runs left.
#include "vocab/speech/speech_folder.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tangora::SpeechFolder;

namespace {

// A folder as a tangora leaves it when it is killed: its words and a lock naming a process
// that is gone.
QString leftBehind(const QString &parent, const QString &name, bool ownerAlive)
{
    const QString path = parent + QLatin1Char('/') + name;
    QDir().mkpath(path);
    for (const char *file : {"word1.wav", "word2.wav", "word3.wav.raw.wav"}) {
        QFile f(path + QLatin1Char('/') + QLatin1String(file));
        f.open(QIODevice::WriteOnly);
    }
    // A lock as QLockFile writes it, then given the process it is to name.
    const QString lockPath = path + QStringLiteral("/lock");
    QLockFile lock(lockPath);
    lock.tryLock(0);
    QFile file(lockPath);
    file.open(QIODevice::ReadOnly);
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    lock.unlock();
    if (!ownerAlive) {
        // The number of a process that has ended.
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        gone.waitForStarted();
        lines[0] = QByteArray::number(gone.processId());
        gone.waitForFinished();
    }
    QFile rewritten(lockPath);
    rewritten.open(QIODevice::WriteOnly);
    rewritten.write(lines.join('\n'));
    return path;
}

} // namespace

class SpeechFolderTest : public QObject {
    Q_OBJECT

private slots:
    void standsInTheRuntimeFolderWhereThereIsOne()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QCOMPARE(SpeechFolder::defaultParent(), runtime.path());
        qputenv("XDG_RUNTIME_DIR", "relative/path");
        QCOMPARE(SpeechFolder::defaultParent(), QDir::tempPath());
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(SpeechFolder::defaultParent(), QDir::tempPath());
    }

    void privateAndGoneWithItsOwner()
    {
        QTemporaryDir parent;
        QVERIFY(parent.isValid());
        QString path;
        {
            const auto folder = SpeechFolder::make(parent.path());
            QVERIFY(folder);
            path = folder->path();
            QVERIFY(QFileInfo(path).fileName().startsWith(QLatin1String("tangora-speech-")));
            QCOMPARE(QFileInfo(path).permissions() &
                         (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                     QFile::Permissions());
            QFile word(folder->filePath(QStringLiteral("word1.wav")));
            QVERIFY(word.open(QIODevice::WriteOnly));
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // Only the folders of tangoras that are gone go, and of them only what tangora writes.
    void foldersLeftBehindAreRemovedAtTheNextStart()
    {
        QTemporaryDir parent;
        QVERIFY(parent.isValid());
        const QString stale = leftBehind(parent.path(), "tangora-speech-stale01", false);
        const QString running = leftBehind(parent.path(), "tangora-speech-alive01", true);
        const QString withMore = leftBehind(parent.path(), "tangora-speech-more01", false);
        QFile other(withMore + QStringLiteral("/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        const QString unlocked = parent.path() + QStringLiteral("/tangora-speech-nolock");
        QVERIFY(QDir().mkpath(unlocked));
        const QString notOurs = leftBehind(parent.path(), "other-program-01", false);

        const auto folder = SpeechFolder::make(parent.path());
        QVERIFY(folder);
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(running + QStringLiteral("/word1.wav")));
        QVERIFY(QFileInfo::exists(withMore + QStringLiteral("/notes.txt")));
        QVERIFY(!QFileInfo::exists(withMore + QStringLiteral("/word1.wav")));
        QVERIFY(QFileInfo::exists(unlocked));
        QVERIFY(QFileInfo::exists(notOurs + QStringLiteral("/word1.wav")));
        QVERIFY(QFileInfo::exists(folder->path()));
    }
};

QTEST_GUILESS_MAIN(SpeechFolderTest)
#include "speech_folder_test.moc"
