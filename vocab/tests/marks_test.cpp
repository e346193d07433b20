// The marks file and the memory that keeps it, in a folder of each test's own: the round trip,
// writing soon and at the end, nothing kept while off, files that cannot be read set aside and
// never written over, a write cut off and a folder that takes no file.
#include "common/text/gbk_text.h"
#include "vocab/marks/mark_book.h"
#include "vocab/marks/mark_memory.h"
#include "vocab/marks/marks_file.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <memory>

using namespace tangora;

namespace {

std::string gbk(const char *utf8)
{
    return orv::toGbkStrict(QString::fromUtf8(utf8)).value().toStdString();
}

// Marks of three banks: kanji and kana, an empty reading, both marks.
MarkBook::Marks someMarks()
{
    return {
        {{Bank::Level4, gbk("会う"), gbk("あう")}, WordMark::Known},
        {{Bank::Level4, gbk("雨"), gbk("あめ")}, WordMark::NotYet},
        {{Bank::Level2Supplement, gbk("アイロン"), ""}, WordMark::Known},
        {{Bank::Level1, gbk("愛想"), gbk("あいそ")}, WordMark::NotYet},
    };
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A book and its memory over a folder, as the program has them.
struct Kept {
    explicit Kept(const QString &folder)
        : memory(std::make_unique<MarkMemory>(book, folder)),
          told(memory.get(), &MarkMemory::problem)
    {}
    MarkBook book;
    std::unique_ptr<MarkMemory> memory;
    QSignalSpy told;

    QStringList messages() const
    {
        QStringList all;
        for (const QList<QVariant> &args : told) {
            all << args.at(0).toString();
        }
        return all;
    }
};

#ifdef Q_OS_UNIX
// While it lives the folder takes no new file and no rename: its write permission is taken
// away, and a test run as root, whom permissions do not stop, acts as nobody.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString &folder) : folder_(QFile::encodeName(folder))
    {
        ::chmod(folder_.constData(), 0555);
        if (::geteuid() == 0) {
            // nobody must reach the folder and read the file in it.
            ::chmod(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 0755);
            wasRoot_ = ::seteuid(65534) == 0;
        }
    }
    ~UnwritableFolder()
    {
        if (wasRoot_) {
            [[maybe_unused]] const int back = ::seteuid(0);
        }
        ::chmod(folder_.constData(), 0755);
    }

private:
    QByteArray folder_;
    bool wasRoot_ = false;
};
#endif

} // namespace

class MarksTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        path = QDir(folder->path()).filePath(QStringLiteral("marks.json"));
    }
    void cleanup() { folder.reset(); }

    // Written when the learner turns the memory on and read at the next start, which the file
    // turns the memory on for: the same marks of every bank, the file naming them readably.
    void marksComeBackAfterARestart()
    {
        {
            Kept first(folder->path());
            first.memory->load();
            QVERIFY(!first.memory->isOn());
            first.book.replace(someMarks());
            first.memory->setOn(true);
            QVERIFY(first.memory->writeNow());
        }
        const QByteArray written = contentsOf(path);
        QVERIFY(written.contains("\"version\": 1"));
        QVERIFY(written.contains("\"bank\": \"S\""));
        QVERIFY(written.contains(QStringLiteral("\"headword\": \"会う\"").toUtf8()));
        Kept second(folder->path());
        second.memory->load();
        QVERIFY(second.memory->isOn());
        QVERIFY(second.book.all() == someMarks());
        QVERIFY(second.told.isEmpty());
    }

    // Soon after a change, and at the end what came after the last write.
    void writtenSoonAfterEachChangeAndAtTheEnd()
    {
        auto kept = std::make_unique<Kept>(folder->path());
        kept->memory->setOn(true);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 2000);
        kept->book.setMark({Bank::Level4, "x", "y"}, WordMark::Known);
        QTRY_COMPARE_WITH_TIMEOUT(parseMarksFile(contentsOf(path)).marks.size(), size_t(1), 2000);
        kept->book.setMark({Bank::Level4, "x", "z"}, WordMark::NotYet);
        kept.reset(); // before its timer
        QCOMPARE(parseMarksFile(contentsOf(path)).marks.size(), size_t(2));
    }

    // Off, the folder stays as it was: nothing written, at a change or at the end.
    void offKeepsNothing()
    {
        {
            Kept kept(folder->path());
            kept.memory->load();
            kept.book.setMark({Bank::Level4, "x", "y"}, WordMark::Known);
            QTest::qWait(MarkMemory::writeDelay + 200);
        }
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    // Turning it off deletes the file; the run's marks stay, and later changes write nothing.
    void turnedOffTheFileGoes()
    {
        Kept kept(folder->path());
        kept.book.replace(someMarks());
        kept.memory->setOn(true);
        QVERIFY(kept.memory->writeNow());
        QVERIFY(QFile::exists(path));
        kept.memory->setOn(false);
        QVERIFY(!QFile::exists(path));
        kept.book.setMark({Bank::Level4, "x", "y"}, WordMark::Known);
        QVERIFY(kept.memory->writeNow());
        QVERIFY(QDir(folder->path()).isEmpty());
        QCOMPARE(kept.book.all().size(), someMarks().size() + 1);
        QVERIFY(kept.told.isEmpty());
    }

    // A file that cannot be read is renamed aside untouched and told once; the run starts with
    // no marks, the memory stays on and a new file takes the old one's place.
    void unreadableFilesAreSetAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray whole = formatMarksFile(someMarks());
        const QString unreadable = QStringLiteral("标记文件无法读取");
        QTest::newRow("cut short") << whole.left(whole.size() / 2) << unreadable;
        QTest::newRow("empty") << QByteArray() << unreadable;
        QTest::newRow("damaged") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << unreadable;
        QTest::newRow("no marks list") << QByteArray(R"({"version": 1})") << unreadable;
        QTest::newRow("no version") << QByteArray(R"({"marks": []})") << unreadable;
        QTest::newRow("a version that is no whole number")
            << QByteArray(R"({"version": 1.5, "marks": []})") << unreadable;
        QTest::newRow("a bank nobody knows")
            << QByteArray(R"({"version": 1, "marks": [{"bank": "L5", "headword": "a",)"
                          R"( "reading": "", "mark": "known"}]})")
            << unreadable;
        QTest::newRow("a mark nobody knows")
            << QByteArray(R"({"version": 1, "marks": [{"bank": "L4", "headword": "a",)"
                          R"( "reading": "", "mark": "maybe"}]})")
            << unreadable;
        QTest::newRow("a word outside the code page")
            << QStringLiteral(R"({"version": 1, "marks": [{"bank": "L4", "headword": "😀",)"
                              R"( "reading": "", "mark": "known"}]})")
                   .toUtf8()
            << unreadable;
        QTest::newRow("from a newer version")
            << QByteArray(R"({"version": 2, "marks": [{"bank": "L4", "stars": 3}]})")
            << QStringLiteral("标记文件来自较新版本的 Tangora");
    }
    void unreadableFilesAreSetAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        writeFile(path, bytes);
        // An earlier file set aside keeps its name.
        const QString earlier =
            QDir(folder->path()).filePath(QStringLiteral("marks.unreadable-1.json"));
        writeFile(earlier, "earlier");
        const QString aside =
            QDir(folder->path()).filePath(QStringLiteral("marks.unreadable-2.json"));

        Kept kept(folder->path());
        kept.memory->load();
        QVERIFY(kept.book.isEmpty());
        QCOMPARE(kept.messages().size(), 1);
        QVERIFY2(kept.messages()[0].startsWith(reason), qPrintable(kept.messages()[0]));
        QVERIFY(kept.messages()[0].contains(QDir::toNativeSeparators(aside)));
        QCOMPARE(contentsOf(aside), bytes);
        QCOMPARE(contentsOf(earlier), QByteArray("earlier"));
        QVERIFY(kept.memory->isOn());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 2000);
        QCOMPARE(parseMarksFile(contentsOf(path)).status, MarksFileContents::Status::Read);
        QCOMPARE(contentsOf(aside), bytes);
        QCOMPARE(kept.told.size(), 1);
    }

#ifdef Q_OS_UNIX
    // A write cut off (here by a file size limit, as a full disk would) leaves the old file
    // whole and no half-written one beside it; the marks stay in memory and the failure is
    // told once, however many writes fail; the next write that can, writes them all.
    void aWriteCutOffKeepsTheOldFile()
    {
        Kept kept(folder->path());
        kept.book.setMark({Bank::Level4, "x", "y"}, WordMark::Known);
        kept.memory->setOn(true);
        QVERIFY(kept.memory->writeNow());
        const QByteArray old = contentsOf(path);
        for (int i = 0; i < 50; ++i) {
            kept.book.setMark({Bank::Level1, "w" + std::to_string(i), "r"}, WordMark::NotYet);
        }
        QVERIFY(formatMarksFile(kept.book.all()).size() > 2 * old.size());

        rlimit before{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        limited.rlim_cur = rlim_t(old.size() + 10);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
        const bool first = kept.memory->writeNow();
        kept.book.setMark({Bank::Level1, "one", "more"}, WordMark::Known);
        const bool second = kept.memory->writeNow();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!first && !second);
        QCOMPARE(contentsOf(path), old);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"marks.json"});
        QCOMPARE(kept.told.size(), 1);
        QVERIFY(kept.messages()[0].startsWith(QStringLiteral("无法把标记写入")));
        QCOMPARE(kept.book.all().size(), size_t(52));
        QVERIFY(kept.memory->writeNow());
        QVERIFY(parseMarksFile(contentsOf(path)).marks == kept.book.all());
    }

    // A folder that takes no file: told once, the marks stay in memory, the file stays as it
    // was; written once the folder takes it again.
    void aFolderThatTakesNoFileLosesNothing()
    {
        writeFile(path, formatMarksFile(someMarks()));
        const QByteArray old = contentsOf(path);
        Kept kept(folder->path());
        bool wrote = true;
        {
            UnwritableFolder unwritable(folder->path());
            kept.memory->load();
            QVERIFY(kept.memory->isOn());
            kept.book.setMark({Bank::Level3, "x", "y"}, WordMark::Known);
            wrote = kept.memory->writeNow();
            kept.book.setMark({Bank::Level3, "x", "z"}, WordMark::Known);
            QTest::qWait(MarkMemory::writeDelay + 200); // and its timer's write
        }
        QVERIFY(!wrote);
        QCOMPARE(kept.told.size(), 1);
        QVERIFY(kept.messages()[0].startsWith(QStringLiteral("无法把标记写入")));
        QCOMPARE(contentsOf(path), old);
        QCOMPARE(kept.book.all().size(), someMarks().size() + 2);
        QVERIFY(kept.memory->writeNow());
        QCOMPARE(parseMarksFile(contentsOf(path)).marks.size(), someMarks().size() + 2);
    }

    // An unreadable file that cannot be renamed is left as it is: told, the memory stays off
    // and cannot be turned on while it stands there, and nothing is written over it.
    void anUnreadableFileThatCannotMoveIsLeftAlone()
    {
        const QByteArray damaged("{\"version\": 1, \"marks\": [");
        writeFile(path, damaged);
        Kept kept(folder->path());
        {
            UnwritableFolder unwritable(folder->path());
            kept.memory->load();
            QVERIFY(!kept.memory->isOn());
            kept.memory->setOn(true);
            QVERIFY(!kept.memory->isOn());
            kept.book.setMark({Bank::Level3, "x", "y"}, WordMark::Known);
            QVERIFY(kept.memory->writeNow());
        }
        QCOMPARE(kept.told.size(), 2); // at start, and when asked to turn on
        QVERIFY(kept.messages()[0].contains(QStringLiteral("也无法改名")));
        QCOMPARE(contentsOf(path), damaged);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"marks.json"});
        // Once it can be moved, turning the memory on sets it aside first.
        kept.memory->setOn(true);
        QVERIFY(kept.memory->isOn());
        QVERIFY(kept.memory->writeNow());
        QCOMPARE(
            contentsOf(QDir(folder->path()).filePath(QStringLiteral("marks.unreadable-1.json"))),
            damaged);
        QCOMPARE(parseMarksFile(contentsOf(path)).marks.size(), size_t(1));
    }
#endif

    // With no data folder at all the memory cannot be turned on, and says so.
    void noFolderNoMemory()
    {
        Kept kept{QString()};
        kept.memory->load();
        kept.memory->setOn(true);
        QVERIFY(!kept.memory->isOn());
        QCOMPARE(kept.told.size(), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
};

QTEST_GUILESS_MAIN(MarksTest)
#include "marks_test.moc"
