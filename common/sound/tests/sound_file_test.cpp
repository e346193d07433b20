// What a helper of files agrees to play: only WAV files lying in its own folder, whatever the
// line on its input says.
#include "sound_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// One temporary tree serves all rows: "words" is the helper's folder, and "other" lies beside it
// to be reached by ".." or by a link.
class SoundFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir root_;
    QString folder_;

    // Makes the parent folders as well. The content is never read, as soundFileIn() looks only at
    // path, kind and size, so resizing an empty file is enough.
    QString make(const QString &relative, qint64 bytes = 64)
    {
        const QString path = root_.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes)) {
            // QVERIFY returns without a value, which a function returning QString cannot do, so a
            // failure aborts here.
            qFatal("cannot make %s", qPrintable(path));
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        folder_ = root_.filePath(QStringLiteral("words"));
        make(QStringLiteral("words/word1.wav"));
        make(QStringLiteral("words/notes.txt"));
        make(QStringLiteral("words/inner/word2.wav"));
        make(QStringLiteral("other/word3.wav"));
        // 9 MiB, just above the limit of 8 MiB in soundFileIn(), so size alone refuses it.
        make(QStringLiteral("words/huge.wav"), 9 * 1024 * 1024);
        QDir().mkpath(root_.filePath(QStringLiteral("words/folder.wav")));
        QVERIFY(QFile::link(root_.filePath(QStringLiteral("other/word3.wav")),
                            root_.filePath(QStringLiteral("words/out.wav"))));
    }

    void onlyWavFilesOfTheFolderPlay_data()
    {
        QTest::addColumn<QString>("line"); // relative to the temporary root unless absolute
        QTest::addColumn<bool>("plays");
        QTest::newRow("a word of the folder") << "words/word1.wav" << true;
        // The ".." stays in the line, as filePath() only joins; the result is the canonical path
        // without it.
        QTest::newRow("back into the folder") << "words/inner/../word1.wav" << true;
        QTest::newRow("relative path") << "@words/word1.wav" << false;
        QTest::newRow("not a wav") << "words/notes.txt" << false;
        QTest::newRow("missing") << "words/word9.wav" << false;
        // Has the right ending and place, so only the isFile() test refuses it.
        QTest::newRow("a folder") << "words/folder.wav" << false;
        QTest::newRow("too large") << "words/huge.wav" << false;
        QTest::newRow("in a subfolder") << "words/inner/word2.wav" << false;
        QTest::newRow("another folder") << "other/word3.wav" << false;
        QTest::newRow("out by ..") << "words/../other/word3.wav" << false;
        // The link itself lies in "words", but its canonical path is in "other".
        QTest::newRow("link out of the folder") << "words/out.wav" << false;
        QTest::newRow("the folder itself") << "words" << false;
        // Becomes an empty line; without the mark it would turn into the path of the root.
        QTest::newRow("empty") << "@" << false;
    }
    void onlyWavFilesOfTheFolderPlay()
    {
        QFETCH(QString, line);
        QFETCH(bool, plays);
        // "@" marks a line given as it stands.
        line = line.startsWith(u'@') ? line.mid(1) : root_.filePath(line);
        const QString file = orv::soundFileIn(line, folder_);
        if (plays) {
            QCOMPARE(file, QFileInfo(line).canonicalFilePath());
        } else {
            QVERIFY2(file.isEmpty(), qPrintable(file));
        }
    }
};

QTEST_GUILESS_MAIN(SoundFileTest)
#include "sound_file_test.moc"
