/*
 * Plays several starts of one program inside one process, each a SingleInstance with a made-up
 * display name. The first copy lives on the test's thread and answers from its event loop, while a
 * start that should find it runs on a second thread, because handedToRunningCopy() blocks. A
 * counter in the comeForward callback shows whether the request arrived. Each test that listens
 * uses a display of its own, so that their sockets stay apart.
 */
#include "common/widgets/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// Unique to this run, so that tests running side by side do not meet.
QString programId()
{
    return QStringLiteral("org.orvalle.InstanceTest%1").arg(QCoreApplication::applicationPid());
}

// Asks from another thread, as a second start would from another process: this thread's event
// loop must stay free to answer.
bool handOverFromAnotherThread(const QString &display)
{
    std::atomic<bool> done = false;
    // Needs no atomic: it is read only after join().
    bool handed = false;
    std::thread second([&] {
        orv::SingleInstance instance(programId(), display);
        handed = instance.handedToRunningCopy();
        done = true;
    });
    // Runs the event loop, so the first copy can take the request. The second start waits at most
    // three times 2 seconds, well within these 10.
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 10000);
    // Needed even after a timeout: the thread uses this function's variables, and destroying a
    // thread not yet joined ends the program.
    second.join();
    return finished && handed;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void nameFollowsProgramAndDisplay()
    {
        // Only names are compared here; no socket is opened until listen() or
        // handedToRunningCopy() is called.
        const orv::SingleInstance first(programId(), QStringLiteral("x11 :5"));
        QCOMPARE(orv::SingleInstance(programId(), QStringLiteral("x11 :5")).serverName(),
                 first.serverName());
        QVERIFY(orv::SingleInstance(programId(), QStringLiteral("x11 :6")).serverName() !=
                first.serverName());
        QVERIFY(orv::SingleInstance(programId() + QLatin1Char('X'), QStringLiteral("x11 :5"))
                    .serverName() != first.serverName());
        QVERIFY(first.serverName().startsWith(programId() + QLatin1Char('-')));
    }

    void secondStartBringsTheFirstForward()
    {
        orv::SingleInstance first(programId(), QStringLiteral("x11 :7"));
        QVERIFY(!first.handedToRunningCopy());
        int forwards = 0;
        QVERIFY(first.listen([&] { ++forwards; }));
        QVERIFY(handOverFromAnotherThread(QStringLiteral("x11 :7")));
        // The hand-over returns true even if the copy never answers, so the counter is what proves
        // that the request was taken.
        QTRY_COMPARE(forwards, 1);
        // A second request shows that the copy goes on listening after the first.
        QVERIFY(handOverFromAnotherThread(QStringLiteral("x11 :7")));
        QTRY_COMPARE(forwards, 2);
        // A copy on another display is not asked.
        QVERIFY(!orv::SingleInstance(programId(), QStringLiteral("x11 :8")).handedToRunningCopy());
        QCOMPARE(forwards, 2);
    }

    void socketOfACrashedCopyDoesNotBlockTheStart()
    {
#ifdef Q_OS_UNIX
        const QString display = QStringLiteral("x11 :9");
        // On Unix, QLocalServer puts a socket with a plain name into the temporary directory.
        const QString path = QDir::tempPath() + QLatin1Char('/') +
                             orv::SingleInstance(programId(), display).serverName();
        // What a copy that crashed leaves: a bound socket file with nobody behind it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        // Strictly less, so that at least one zero of the cleared address is left to end the path.
        QVERIFY(size_t(encoded.size()) < sizeof(address.sun_path));
        std::copy(encoded.begin(), encoded.end(), address.sun_path);
        // bind() creates the file, and closing the descriptor does not remove it.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ::close(fd);
        QVERIFY(QFile::exists(path));

        orv::SingleInstance restarted(programId(), display);
        // The file exists but nobody listens, so the connection is refused and this start goes on.
        QVERIFY(!restarted.handedToRunningCopy());
        int forwards = 0;
        QVERIFY(restarted.listen([&] { ++forwards; }));
        QVERIFY(handOverFromAnotherThread(display));
        QTRY_COMPARE(forwards, 1);
#else
        QSKIP("Windows' named pipes leave nothing behind");
#endif
    }

    void noSharedDisplayNoCheck()
    {
        // An empty display leaves the socket's name empty, and both methods then return false at
        // once.
        orv::SingleInstance first(programId(), QString());
        QVERIFY(!first.listen([] {}));
        QVERIFY(!orv::SingleInstance(programId(), QString()).handedToRunningCopy());
    }
};

// No QGuiApplication is needed, since the displays are passed in rather than read from the
// platform.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
