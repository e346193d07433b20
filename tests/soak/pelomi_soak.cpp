// pelomi soak: ten thousand clicks on the kana chart labels through the real click path
// (press flashes the label red, the click plays its clip, the release brings the colour back),
// first with a recording player, then two thousand more with the real player. Every click is
// checked against what was played, every label against its colour after the flash, and the
// memory in use after a warm-up against the memory at the end.
#include "tests/soak/soak_support.h"

#include "common/testing/recording_sound_player.h"
#include "common/widgets/controls.h"
#include "kana/windows/chart_window.h"
#include "kana/windows/clickable_label.h"
#include "kana/windows/label_flash.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

constexpr int recordedClicks = 10'000;
constexpr int realPlayerClicks = 2'000;

} // namespace

class PelomiSoak : public QObject {
    Q_OBJECT

private:
    orv::RecordingSoundPlayer recorder_;

    static QList<pelomi::ClickableLabel *> chartLabels(pelomi::ChartWindow &window)
    {
        QList<pelomi::ClickableLabel *> labels;
        for (pelomi::ClickableLabel *label : window.findChildren<pelomi::ClickableLabel *>()) {
            if (label->objectName().contains(QLatin1String("Chart"))) {
                labels.append(label);
            }
        }
        return labels;
    }

    // Clicks the chart labels in turn, a round of all of them at a time, letting every flash
    // run out after each round.
    void click(pelomi::ChartWindow &window, int clicks, bool recording)
    {
        const QList<pelomi::ClickableLabel *> labels = chartLabels(window);
        QVERIFY(labels.size() > 100);
        QHash<const QWidget *, QColor> own;
        for (pelomi::ClickableLabel *label : labels) {
            own.insert(label, orv::fontColour(label));
        }
        int done = 0;
        while (done < clicks) {
            QStringList expected;
            for (pelomi::ClickableLabel *label : labels) {
                if (done == clicks) {
                    break;
                }
                QTest::mouseClick(label, Qt::LeftButton);
                expected << label->hint();
                ++done;
            }
            if (recording) {
                QCOMPARE(recorder_.played(), expected);
                recorder_.clear();
            }
            // Every flash ends a little after its release; a slow (sanitized, loaded) run may
            // take longer to get there, so wait for it rather than for a fixed time.
            const auto allRestored = [&] {
                for (pelomi::ClickableLabel *label : labels) {
                    if (orv::fontColour(label) != own.value(label)) {
                        return false;
                    }
                }
                return true;
            };
            QTest::qWait(pelomi::LabelFlash::restoreDelayMs);
            QTRY_VERIFY_WITH_TIMEOUT(allRestored(), 10000);
        }
    }

private slots:
    void clicksKeepMemoryFlat()
    {
        QElapsedTimer clock;
        clock.start();
        // Both windows live through the whole test, as the program's one window does: a new
        // window brings new entries into the style's pixmap cache, which is no leak.
        auto recorded = std::make_unique<pelomi::ChartWindow>(&recorder_);
        auto real = std::make_unique<pelomi::ChartWindow>();
        for (pelomi::ChartWindow *window : {recorded.get(), real.get()}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // Warm-up: every label clicked a few times in both windows.
        CHECKED(click(*recorded, 3 * int(chartLabels(*recorded).size()), true));
        CHECKED(click(*real, 3 * int(chartLabels(*real).size()), false));
        QTest::qWait(0);
        const soak::Snapshot warm = soak::snapshot();
        soak::report("warm-up", 0, clock);

        CHECKED(click(*recorded, recordedClicks, true));
        soak::report("clicks with the recording player", recordedClicks, clock);
        CHECKED(click(*real, realPlayerClicks, false));
        soak::report("clicks with the real player", realPlayerClicks, clock);
        QTest::qWait(0);

        const soak::Snapshot end = soak::snapshot();
        const QString figures = soak::describe("pelomi", warm, end);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(end.residentKb - warm.residentKb <= soak::residentSlackKb, qPrintable(figures));
        QVERIFY2(end.heapKb - warm.heapKb <= soak::heapSlackKb, qPrintable(figures));
    }
};

QTEST_MAIN(PelomiSoak)
#include "pelomi_soak.moc"
