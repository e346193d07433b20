#pragma once

// Shared by the soak tests; included by one source file of each soak program.
//
// Memory figures of this process (Linux): the resident set, and the bytes the heap holds for
// live allocations. Under AddressSanitizer the heap figure comes from its allocator, which is
// the one in use; freed blocks waiting in its quarantine are not counted.

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTest>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif

#ifdef SOAK_ASAN
// From the sanitizer runtime (declared here: GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// Stops the test at the first failure inside a helper that checks with QCOMPARE / QVERIFY.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) {                                                          \
            return;                                                                                \
        }                                                                                          \
    } while (false)

namespace soak {

// Growth of the resident set allowed between the end of a warm-up and the end of a run. Under
// AddressSanitizer the resident set also holds the quarantine (16 MiB, below) and the
// allocator's per-size free lists, and moves up and down by more than that as they fill and
// are given back; there the heap figure is the exact one, and LeakSanitizer checks at exit.
#ifdef SOAK_ASAN
constexpr long residentSlackKb = 32 * 1024;
#else
constexpr long residentSlackKb = 4 * 1024;
#endif

// Growth of the bytes in live heap blocks allowed over the same span: a leak of a quarter of a
// byte per step over a million steps goes over it.
constexpr long heapSlackKb = 256;

inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

inline long heapInUseKb()
{
#ifdef SOAK_ASAN
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return long(mallinfo2().uordblks / 1024);
#endif
}

struct Snapshot {
    long residentKb;
    long heapKb;
};

inline Snapshot snapshot() { return {residentKb(), heapInUseKb()}; }

// Logs how long a phase took and the memory after it, restarting the clock.
inline void report(const char *what, int count, QElapsedTimer &clock)
{
    const Snapshot now = snapshot();
    qInfo("%d %s in %lld ms; resident %ld KiB, heap in use %ld KiB", count, what,
          qint64(clock.restart()), now.residentKb, now.heapKb);
}

inline QString describe(const char *what, const Snapshot &before, const Snapshot &after)
{
    return QStringLiteral("%1: resident %2 -> %3 KiB (%4), heap in use %5 -> %6 KiB (%7)")
        .arg(QLatin1String(what))
        .arg(before.residentKb)
        .arg(after.residentKb)
        .arg(after.residentKb - before.residentKb)
        .arg(before.heapKb)
        .arg(after.heapKb)
        .arg(after.heapKb - before.heapKb);
}

} // namespace soak

#ifdef SOAK_ASAN
// A small quarantine, so that blocks freed during the warm-up are used again and the resident
// set settles; the environment's ASAN_OPTIONS still come on top of this.
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=16"; }
#endif
