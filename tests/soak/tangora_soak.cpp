// tangora soak: a million auto-browse steps, a hundred thousand mini bar steps and ten
// thousand searches on the real windows, changing banks as a learner would. Every step is
// checked against the word store, each search against the first run of the same search, and
// the memory in use after a warm-up against the memory at the end.
#include "tests/soak/soak_support.h"

#include "common/testing/named_child.h"
#include "common/testing/recording_message_box.h"
#include "common/text/gbk_text.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/windows/browse_window.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_window.h"
#include "vocab/windows/shell.h"
#include "vocab/windows/start_window.h"
#include "vocab/words/bank_table.h"
#include "vocab/words/word_store.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tangora;

namespace {

constexpr int browseSteps = 1'000'000;
constexpr int barSteps = 100'000;
constexpr int searches = 10'000;

// Lets the windows paint and finishes deleteLater().
void pump()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QStringList searchTexts = {
    QStringLiteral("あ"),
    QStringLiteral("する"),
    QStringLiteral("カ"),
    QStringLiteral("人"),
    QStringLiteral("的"),
    QStringLiteral("ア・イ"),
    QStringLiteral("〜"),
    QStringLiteral("～"),
    QStringLiteral("IC"),
    QStringLiteral("😀"),
    QString(),
    QStringLiteral("ー"),
    QStringLiteral("日本語"),
    QString(300, QChar(u'あ')),
    QStringLiteral("\t"),
};

template <typename T>
T *child(QObject &root, const char *name)
{
    return &orv::named<T>(root, QLatin1String(name));
}

void click(QWidget &window, const char *button) { child<QPushButton>(window, button)->click(); }

// One tick of the window's timer.
void tick(QTimer *timer)
{
    static const QMetaMethod timeout = QMetaMethod::fromSignal(&QTimer::timeout);
    timeout.invoke(timer);
}

} // namespace

class TangoraSoak : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<orv::RecordingMessageBox> messages_;
    std::unique_ptr<Shell> shell_;
    // Rows listed by each search text on each bank, from its first run.
    QMap<QPair<int, int>, int> firstRows_;
    int searchesDone_ = 0;

    BrowseWindow &browsing() { return shell_->browseWindow(); }
    const WordStore &store() { return shell_->session().store(); }

    void chooseBank(Bank bank)
    {
        QRadioButton *radio = child<QRadioButton>(browsing(), bankFacts(bank).radioName);
        radio->setChecked(true);
        QVERIFY(radio->isChecked());
        QCOMPARE(store().wordCount(), bankFacts(bank).size);
    }

    void checkShown()
    {
        const int k = store().cursor();
        QCOMPARE(child<QLabel>(browsing(), "JPJM")->text(), orv::fromGbk(store().headword(k)));
        QCOMPARE(child<QLabel>(browsing(), "JPHZ")->text(),
                 orv::fromGbk(store().readingOrHeadword(k)));
        QCOMPARE(child<QLabel>(browsing(), "CNMEAN")->text(), orv::fromGbk(store().meaning(k)));
        QCOMPARE(child<QLabel>(browsing(), "wdcount")->text(),
                 QString::fromStdString(store().position()));
    }

    // Auto-browse in the browsing window on each bank in turn, as many steps on each as
    // given (0: once through the bank), letting the window paint every so many steps.
    void browse(int perBank, int pumpEvery)
    {
        QTimer *timer = child<QTimer>(browsing(), "Timer1");
        for (const BankFacts &facts : bankTable()) {
            CHECKED(chooseBank(facts.bank));
            const int steps = perBank ? perBank : store().wordCount();
            const int start = store().cursor();
            for (int i = 1; i <= steps; ++i) {
                tick(timer);
                if (i % pumpEvery == 0) {
                    pump();
                }
            }
            QCOMPARE(store().cursor(), (start - 1 + steps) % store().wordCount() + 1);
            CHECKED(checkShown());
        }
    }

    // The mini bar's own timer steps, on each level in turn chosen from the bar's menu; as
    // many steps as given (0: once through the bank), painting every so many steps.
    void barBrowse(int perLevel, int pumpEvery)
    {
        MiniBar &bar = shell_->miniBar();
        click(browsing(), "Button1");
        QVERIFY(bar.isVisible());
        // The steps below stand for the bar timer's ticks. The bar starts its timer again
        // whenever it is activated, which the events let through by pump() may do.
        QTimer *timer = child<QTimer>(bar, "Timer1");
        timer->stop();
        for (const BankFacts &facts : bankTable()) {
            child<QAction>(bar, facts.menuName)->trigger();
            const int steps = perLevel ? perLevel : store().wordCount();
            const int start = store().cursor();
            for (int i = 1; i <= steps; ++i) {
                tick(timer);
                if (i % pumpEvery == 0) {
                    pump();
                    timer->stop();
                }
            }
            QCOMPARE(store().cursor(), (start - 1 + steps) % store().wordCount() + 1);
            QCOMPARE(child<QLabel>(bar, "ll")->toolTip(),
                     QString::fromStdString(store().position()));
            CHECKED(checkShown());
        }
        child<QAction>(bar, "N4")->trigger();
        QVERIFY(browsing().isVisible());
    }

    // Searches with changing texts, changing the bank every so often.
    void search(int count)
    {
        SearchWindow &window = shell_->searchWindow();
        click(browsing(), "Button2");
        QVERIFY(window.isVisible());
        QLineEdit *box = child<QLineEdit>(window, "BOX");
        for (int i = 0; i < count; ++i, ++searchesDone_) {
            const int bankIndex = (searchesDone_ / 200) % 5;
            if (searchesDone_ % 200 == 0) {
                CHECKED(chooseBank(bankTable()[size_t(bankIndex)].bank));
            }
            const int textIndex = searchesDone_ % int(searchTexts.size());
            box->setText(searchTexts[textIndex]);
            click(window, "Button1");
            const int rows = child<QTableView>(window, "GRD")->model()->rowCount();
            const auto key = qMakePair(bankIndex, textIndex);
            const auto first = firstRows_.constFind(key);
            if (first == firstRows_.constEnd()) {
                firstRows_.insert(key, rows);
            } else {
                QCOMPARE(rows, *first);
            }
            if (i % 50 == 0) {
                pump();
            }
        }
        QVERIFY(window.close());
        QVERIFY(browsing().isVisible());
    }

private slots:
    void initTestCase()
    {
        messages_ = std::make_unique<orv::RecordingMessageBox>();
        // Where the marks would be kept: a test folder, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        shell_ = std::make_unique<Shell>();
        shell_->startWindow().show();
        click(shell_->startWindow(), "Button1");
        QTRY_COMPARE(child<QLabel>(browsing(), "wdcount")->text(), QStringLiteral("1/731"));
    }

    void cleanupTestCase()
    {
        shell_.reset();
        messages_.reset();
    }

    void windowsKeepMemoryFlat()
    {
        QElapsedTimer clock;
        clock.start();
        // Warm-up: every entry of every bank painted in the browsing window and in the bar, and
        // every search text tried on every bank, so that the glyphs of all the texts and the
        // layouts are cached before the measuring starts.
        CHECKED(browse(0, 1));
        CHECKED(barBrowse(0, 1));
        CHECKED(search(5 * 200));
        pump();
        const soak::Snapshot warm = soak::snapshot();
        soak::report("warm-up", 0, clock);

        CHECKED(browse(browseSteps / 5, 1000));
        soak::report("browsing steps", browseSteps, clock);
        CHECKED(barBrowse(barSteps / 5, 1000));
        soak::report("bar steps", barSteps, clock);
        CHECKED(search(searches));
        soak::report("searches", searches, clock);
        pump();

        const soak::Snapshot end = soak::snapshot();
        const QString figures = soak::describe("tangora", warm, end);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(end.residentKb - warm.residentKb <= soak::residentSlackKb, qPrintable(figures));
        QVERIFY2(end.heapKb - warm.heapKb <= soak::heapSlackKb, qPrintable(figures));
        QVERIFY(messages_->texts.isEmpty());
    }
};

QTEST_MAIN(TangoraSoak)
#include "tangora_soak.moc"
