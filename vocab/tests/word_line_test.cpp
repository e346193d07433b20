// The word lines: every text of the five banks drawn whole inside the line that shows it at
// every size the learner can choose, and no smaller than it has to be.
#include "common/text/gbk_text.h"
#include "common/widgets/fonts.h"
#include "vocab/banks/banks_data.h"
#include "vocab/banks/word_banks.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/marks/mark_memory.h"
#include "vocab/speech/open_jtalk_engine.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/windows/browse_window.h"
#include "vocab/windows/word_line_layout.h"
#include "vocab/words/bank_table.h"
#include "vocab/words/pitch_accent.h"

#include <QElapsedTimer>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

using namespace tangora;
using orv::fonts::Face;

namespace {

constexpr QSize labelSize(761, 65);

int pointsToPixels(int points) { return (points * 96 + 36) / 72; }

// The ink of a line's glyphs, in the label's coordinates.
QRectF inkOf(const QTextLine &line)
{
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            ink |= run.rawFont().boundingRect(glyphs[i]).translated(positions[i]);
        }
    }
    return ink;
}

// What is wrong with how the layout draws the text in the font inside the box, or nothing.
QString faultOf(const QTextLayout &layout, const QString &text, const QFont &font, QSize box)
{
    const QFont drawn = layout.font();
    QFont sameButSize = font;
    sameButSize.setPixelSize(drawn.pixelSize());
    if (drawn != sameButSize || drawn.pixelSize() > font.pixelSize()) {
        return QStringLiteral("drawn in %1 instead of %2").arg(drawn.key(), font.key());
    }
    int laidOut = 0;
    qreal previousBaseline = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        laidOut += line.textLength();
        const qreal baseline = line.y() + line.ascent();
        // Lines closer than an em would draw over each other.
        if (i > 0 && baseline - previousBaseline < drawn.pixelSize()) {
            return QStringLiteral("line %1 only %2 px below the one above at %3 px")
                .arg(i + 1)
                .arg(baseline - previousBaseline)
                .arg(drawn.pixelSize());
        }
        previousBaseline = baseline;
        const QRectF ink = inkOf(line);
        if (ink.top() < 0 || ink.bottom() > box.height() || ink.left() < 0 ||
            ink.right() > box.width()) {
            return QStringLiteral("line %1 of %2 at %3 px has its glyphs at x %4..%5, y %6..%7")
                .arg(i + 1)
                .arg(layout.lineCount())
                .arg(drawn.pixelSize())
                .arg(ink.left())
                .arg(ink.right())
                .arg(ink.top())
                .arg(ink.bottom());
        }
    }
    if (laidOut != text.size()) {
        return QStringLiteral("%1 of %2 characters laid out").arg(laidOut).arg(text.size());
    }
    return {};
}

const BankEntry &entryOf(Bank bank, const char *headword)
{
    for (const BankEntry &e : bankEntries(bank)) {
        if (orv::fromGbk(e.headword) == QString::fromUtf8(headword)) {
            return e;
        }
    }
    qFatal("no %s in the bank", headword);
}

} // namespace

class WordLineTest : public QObject {
    Q_OBJECT
private slots:
    // Each line with the texts it shows, in its own face and in the part of it that is not
    // hidden, from 14 to 44 points as the learner's buttons step.
    void everyBankTextIsDrawnWholeAtEverySize()
    {
        QElapsedTimer clock;
        clock.start();
        QSet<QString> headwords, readings, meanings{QStringLiteral("请选择要浏览的单词")};
        for (const BankFacts &facts : bankTable()) {
            for (const BankEntry &e : bankEntries(facts.bank)) {
                headwords << orv::fromGbk(e.headword);
                readings << orv::fromGbk(e.reading.empty() ? e.headword : e.reading);
                meanings << orv::fromGbk(e.meaning);
            }
        }
        BrowseSession session;
        WordSpeaker speaker(session, std::make_unique<OpenJTalkEngine>(SpeechSetup{}));
        MarkMemory memory(session.marks(), QString()); // no folder: nothing kept
        BrowseWindow window(session, speaker, memory);
        const std::pair<const char *, const QSet<QString> *> lines[] = {
            {"JPJM", &headwords}, {"JPHZ", &readings}, {"CNMEAN", &meanings}};
        while (session.fontPoints() > BrowseSession::minFontPoints) {
            session.shrinkFont();
        }
        QStringList faults;
        QStringList smaller;
        for (int sizes = 0;; ++sizes) {
            int shrunk = 0;
            for (const auto &[name, texts] : lines) {
                const QLabel *label = window.findChild<QLabel *>(QLatin1String(name));
                const QFont font = label->font();
                const QSize box = label->contentsRect().size();
                for (const QString &text : *texts) {
                    const auto layout = layOutWordLine(text, font, box);
                    if (const QString fault = faultOf(*layout, text, font, box); !fault.isEmpty()) {
                        faults << QStringLiteral("%1 pt, %2 %3: %4")
                                      .arg(session.fontPoints())
                                      .arg(QLatin1String(name), text, fault);
                    }
                    shrunk += layout->font().pixelSize() < font.pixelSize();
                }
            }
            smaller << QStringLiteral("%1 pt: %2").arg(session.fontPoints()).arg(shrunk);
            if (session.fontPoints() == BrowseSession::maxFontPoints) {
                QCOMPARE(sizes + 1, 16);
                break;
            }
            session.growFont();
        }
        qInfo("%lld + %lld + %lld texts at 16 sizes in %lld ms; drawn smaller: %s",
              qlonglong(headwords.size()), qlonglong(readings.size()), qlonglong(meanings.size()),
              qlonglong(clock.elapsed()), qPrintable(smaller.join(QStringLiteral(", "))));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 faults, the first:\n").arg(faults.size()) +
                            faults.mid(0, 20).join(u'\n')));
    }

    // Every accent of every entry, drawn over the reading line's text at every size: the mark
    // lies inside the label above the ink of its line, and the text still fits as above.
    void everyAccentMarkFitsWithItsReading()
    {
        struct Marked {
            QString text;
            int type;
        };
        QList<Marked> marked;
        for (const BankFacts &facts : bankTable()) {
            const auto entries = bankEntries(facts.bank);
            for (size_t i = 0; i < entries.size(); ++i) {
                const BankEntry &e = entries[i];
                // Drawn over the kana: the reading, or the headword where that is the kana.
                QString kana = orv::fromGbk(e.reading.empty() ? e.headword : e.reading);
                if (!isKanaOnly(kana)) {
                    kana = orv::fromGbk(e.headword);
                }
                for (const std::uint8_t type : data::accents(facts.bank, i)) {
                    marked.append({kana, int(type)});
                }
            }
        }
        QVERIFY(marked.size() > 1000);
        BrowseSession session;
        WordSpeaker speaker(session, std::make_unique<OpenJTalkEngine>(SpeechSetup{}));
        MarkMemory memory(session.marks(), QString()); // no folder: nothing kept
        BrowseWindow window(session, speaker, memory);
        const QLabel *label = window.findChild<QLabel *>(QStringLiteral("JPHZ"));
        while (session.fontPoints() > BrowseSession::minFontPoints) {
            session.shrinkFont();
        }
        QStringList faults;
        QStringList smaller;
        for (;;) {
            const QFont font = label->font();
            const QSize box = label->contentsRect().size();
            int shrunk = 0;
            for (const auto &[text, type] : marked) {
                const auto layout = layOutWordLine(text, font, box, type);
                QString fault = faultOf(*layout, text, font, box);
                const QList<QRect> mark = accentMarkRects(*layout, type);
                if (fault.isEmpty() && mark.isEmpty()) {
                    fault = QStringLiteral("no mark");
                }
                for (const QRect &part : mark) {
                    if (fault.isEmpty() && !QRect(QPoint(0, 0), box).contains(part)) {
                        fault = QStringLiteral("mark at x %1..%2, y %3..%4")
                                    .arg(part.left())
                                    .arg(part.right())
                                    .arg(part.top())
                                    .arg(part.bottom());
                    }
                }
                if (fault.isEmpty() && mark.first().bottom() >= inkOf(layout->lineAt(0)).top()) {
                    fault = QStringLiteral("mark touches the text");
                }
                if (!fault.isEmpty()) {
                    faults << QStringLiteral("%1 pt, %2 type %3: %4")
                                  .arg(session.fontPoints())
                                  .arg(text)
                                  .arg(type)
                                  .arg(fault);
                }
                shrunk += layout->font().pixelSize() < font.pixelSize();
            }
            smaller << QStringLiteral("%1 pt: %2").arg(session.fontPoints()).arg(shrunk);
            if (session.fontPoints() == BrowseSession::maxFontPoints) {
                break;
            }
            session.growFont();
        }
        qInfo("%lld marked readings at 16 sizes; drawn smaller: %s", qlonglong(marked.size()),
              qPrintable(smaller.join(QStringLiteral(", "))));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 faults, the first:\n").arg(faults.size()) +
                            faults.mid(0, 20).join(u'\n')));
    }

    void keepsTheLearnersSizeWhereTheTextFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("smaller");
        const QString meaning = orv::fromGbk(entryOf(Bank::Level1, "次第").meaning);
        QTest::newRow("headword at 44 pt") << QStringLiteral("次第") << 44 << 1 << false;
        QTest::newRow("two lines at 22 pt") << meaning << 22 << 2 << false;
        QTest::newRow("too long for 44 pt") << meaning << 44 << 2 << true;
        // Below the em: moved up. Above and below it: more than the label's height.
        QTest::newRow("descenders at 44 pt") << QStringLiteral("gypsy") << 44 << 1 << false;
        QTest::newRow("accent and descender at 44 pt")
            << QStringLiteral("Égypte") << 44 << 1 << true;
    }
    void keepsTheLearnersSizeWhereTheTextFits()
    {
        QFETCH(QString, text);
        QFETCH(int, points);
        QFETCH(int, lines);
        QFETCH(bool, smaller);
        const QFont font = orv::fonts::pixelFont(Face::Song, pointsToPixels(points));
        const auto layout = layOutWordLine(text, font, labelSize);
        QCOMPARE(faultOf(*layout, text, font, labelSize), QString());
        QCOMPARE(layout->lineCount(), lines);
        QCOMPARE(layout->font().pixelSize() < font.pixelSize(), smaller);
    }
};

QTEST_MAIN(WordLineTest)
#include "word_line_test.moc"
