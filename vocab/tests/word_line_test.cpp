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
#include "vocab/windows/accent_mark_delegate.h"
#include "vocab/windows/browse_window.h"
#include "vocab/windows/chinese_reader_tip.h"
#include "vocab/windows/word_line_layout.h"
#include "vocab/words/bank_table.h"
#include "vocab/words/pitch_accent.h"

#include <QElapsedTimer>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>

using namespace tangora;
using orv::fonts::Face;

namespace {

// Lays out texts with layOutWordLine and measures where the ink of their glyphs falls, instead of
// trusting the layout's own line boxes. One helper gathers a line's ink, another turns a layout
// into a description of its first fault, and both tests pass their layouts through it. The first
// test takes fonts and boxes from the labels of a real browsing window while stepping through the
// font sizes; the second uses the fixed box below and a few chosen texts, and also checks the
// number of lines and whether the font was shrunk.
constexpr QSize labelSize(761, 65);

// Points to pixels at 96 dpi, rounded to the nearest: the 36 is half the divisor. 22 pt gives 2148
// / 72 = 29 px and 44 pt gives 4260 / 72 = 59 px.
int pointsToPixels(int points) { return (points * 96 + 36) / 72; }

// The ink of a line's glyphs, in the label's coordinates.
QRectF inkOf(const QTextLine &line)
{
    // Starts as a null rectangle, which leaves the first glyph's box unchanged when united with
    // it. A line without glyphs therefore returns a null rectangle, and that passes the bounds
    // check in faultOf.
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // A raw font gives each box relative to the glyph's own origin on the baseline; the
            // run's position moves it to where the glyph is drawn.
            ink |= run.rawFont().boundingRect(glyphs[i]).translated(positions[i]);
        }
    }
    return ink;
}

// What is wrong with how the layout draws the text in the font inside the box, or nothing.
QString faultOf(const QTextLayout &layout, const QString &text, const QFont &font, QSize box)
{
    const QFont drawn = layout.font();
    // Comparing fonts takes in the size too, so the wanted font is first given the drawn size.
    // What still differs is then a change of face or style, which is a fault; a size below the
    // wanted one is allowed, a larger one is not.
    QFont sameButSize = font;
    sameButSize.setPixelSize(drawn.pixelSize());
    if (drawn != sameButSize || drawn.pixelSize() > font.pixelSize()) {
        return QStringLiteral("drawn in %1 instead of %2").arg(drawn.key(), font.key());
    }
    // Counts the characters over all lines, so that text dropped after the last line is noticed
    // even when everything drawn lies inside the box.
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
        // Ink may touch the edges of the box but not cross them.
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

// The bounds of a picture's dark pixels: text drawn on white.
QRect darkPixels(const QImage &picture)
{
    QRect dark;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 160) {
                dark |= QRect(x, y, 1, 1);
            }
        }
    }
    return dark;
}

struct Marked {
    QString text;
    int type;
};

// Every accent of every entry, with the kana it is drawn over: the reading, or the headword
// where that is the kana (the supplement), as the browsing window and the search grid draw it.
QList<Marked> markedKana()
{
    QList<Marked> marked;
    for (const BankFacts &facts : bankTable()) {
        const auto entries = bankEntries(facts.bank);
        for (size_t i = 0; i < entries.size(); ++i) {
            const BankEntry &e = entries[i];
            QString kana = orv::fromGbk(e.reading.empty() ? e.headword : e.reading);
            if (!isKanaOnly(kana)) {
                kana = orv::fromGbk(e.headword);
            }
            for (const std::uint8_t type : data::accents(facts.bank, i)) {
                marked.append({kana, int(type)});
            }
        }
    }
    return marked;
}

// What the headword line of an entry with a note shows: its text, the accent it carries
// (where the reading line shows a written form) and its tooltip.
struct Noted {
    QString headword;
    std::optional<int> accent;
    QString tip;
};

QList<Noted> notedHeadwords()
{
    QList<Noted> noted;
    for (const BankFacts &facts : bankTable()) {
        const auto entries = bankEntries(facts.bank);
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string_view note = data::note(facts.bank, i);
            if (note.empty()) {
                continue;
            }
            const BankEntry &e = entries[i];
            const QString headword = orv::fromGbk(e.headword);
            const auto accents = data::accents(facts.bank, i);
            const bool carries =
                !accents.empty() && isKanaOnly(headword) &&
                !isKanaOnly(orv::fromGbk(e.reading.empty() ? e.headword : e.reading));
            noted.append({headword, carries ? std::optional<int>(accents.front()) : std::nullopt,
                          chineseReaderTip(QString(), note, data::chineseSpelling(facts.bank, i))});
        }
    }
    return noted;
}

// Takes the first entry with this headword. A missing one ends the whole test program, since
// qFatal does not return, so callers need no check.
const BankEntry &entryOf(Bank bank, const char *headword)
{
    for (const BankEntry &e : bankEntries(bank)) {
        if (orv::fromGbk(e.headword) == QString::fromUtf8(headword)) {
            return e;
        }
    }
    qFatal("no %s in the bank", headword);
}

// A browsing window of its own, with no speech and no kept marks, its session at the smallest
// font size, from which a test steps up through every size.
struct SmallestBrowseWindow {
    SmallestBrowseWindow()
    {
        while (session.fontPoints() > BrowseSession::minFontPoints) {
            session.shrinkFont();
        }
    }
    BrowseSession session;
    WordSpeaker speaker{session, std::make_unique<OpenJTalkEngine>(SpeechSetup{})};
    MarkMemory memory{session.marks(), QString()}; // no folder: nothing kept
    BrowseWindow window{session, speaker, memory};
};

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
        SmallestBrowseWindow smallest;
        BrowseSession &session = smallest.session;
        BrowseWindow &window = smallest.window;
        const std::pair<const char *, const QSet<QString> *> lines[] = {
            {"JPJM", &headwords}, {"JPHZ", &readings}, {"CNMEAN", &meanings}};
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
        const QList<Marked> marked = markedKana();
        QVERIFY(marked.size() > 1000);
        SmallestBrowseWindow smallest;
        BrowseSession &session = smallest.session;
        BrowseWindow &window = smallest.window;
        const QLabel *label = window.findChild<QLabel *>(QStringLiteral("JPHZ"));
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

    // The "≠中" badge of every entry with a note, at the end of its headword line at every size:
    // inside the label, clear of the text and of an accent mark over it, and never the reason
    // the headword is drawn smaller. Its tooltip fits on any screen the window fits on.
    void everyNoteBadgeFitsBesideItsHeadword()
    {
        const QList<Noted> noted = notedHeadwords();
        QVERIFY(noted.size() > 200);
        SmallestBrowseWindow smallest;
        BrowseSession &session = smallest.session;
        BrowseWindow &window = smallest.window;
        const QLabel *label = window.findChild<QLabel *>(QStringLiteral("JPJM"));
        QStringList faults;
        int moved = 0;
        for (;;) {
            const QFont font = label->font();
            const QSize box = label->contentsRect().size();
            for (const Noted &entry : noted) {
                const auto plain = layOutWordLine(entry.headword, font, box, entry.accent);
                const auto layout = layOutWordLine(entry.headword, font, box, entry.accent, true);
                QString fault = faultOf(*layout, entry.headword, font, box);
                const QRect badge = noteBadgeRect(*layout);
                if (fault.isEmpty() && !QRect(QPoint(0, 0), box).contains(badge)) {
                    fault = QStringLiteral("badge at x %1..%2, y %3..%4")
                                .arg(badge.left())
                                .arg(badge.right())
                                .arg(badge.top())
                                .arg(badge.bottom());
                }
                for (int i = 0; fault.isEmpty() && i < layout->lineCount(); ++i) {
                    const QRectF ink = inkOf(layout->lineAt(i));
                    if (ink.intersects(QRectF(badge).adjusted(-1, -1, 1, 1))) {
                        fault = QStringLiteral("badge touches line %1").arg(i + 1);
                    }
                }
                if (entry.accent) {
                    for (const QRect &part : accentMarkRects(*layout, *entry.accent)) {
                        if (fault.isEmpty() && part.intersects(badge)) {
                            fault = QStringLiteral("badge touches the accent mark");
                        }
                    }
                }
                if (fault.isEmpty() && layout->font().pixelSize() != plain->font().pixelSize()) {
                    fault = QStringLiteral("drawn at %1 px for the badge, %2 px without")
                                .arg(layout->font().pixelSize())
                                .arg(plain->font().pixelSize());
                }
                if (!fault.isEmpty()) {
                    faults << QStringLiteral("%1 pt, %2: %3")
                                  .arg(session.fontPoints())
                                  .arg(entry.headword, fault);
                }
                moved += layout->lineAt(0).position() != plain->lineAt(0).position();
            }
            if (session.fontPoints() == BrowseSession::maxFontPoints) {
                break;
            }
            session.growFont();
        }
        for (const Noted &entry : noted) {
            QTextDocument tip;
            tip.setDefaultFont(orv::fonts::windowFont());
            tip.setHtml(entry.tip);
            if (tip.idealWidth() > window.width()) {
                faults << QStringLiteral("%1: tooltip %2 px wide")
                              .arg(entry.headword)
                              .arg(tip.idealWidth());
            }
        }
        qInfo("%lld noted headwords at 16 sizes; moved aside for the badge: %d",
              qlonglong(noted.size()), moved);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 faults, the first:\n").arg(faults.size()) +
                            faults.mid(0, 20).join(u'\n')));
    }

    // Every accent of every entry over its kana in the search grid, drawn by the style in a
    // cell as narrow as the column can be (9 px a byte): the mark is laid out over the text
    // where the style draws it, and lies inside the cell, its bar above the text's ink.
    void everyAccentMarkFitsInItsSearchCell()
    {
        QTableView grid;
        const QFont font = orv::fonts::pixelFont(Face::Mincho, 16);
        grid.setFont(font);
        QSet<QString> seen;
        QStringList faults;
        int checked = 0;
        for (const auto &[text, type] : markedKana()) {
            const QString key = text + u' ' + QString::number(type);
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            QStyleOptionViewItem option;
            option.initFrom(grid.viewport());
            option.widget = &grid;
            option.font = font;
            option.fontMetrics = QFontMetrics(font);
            option.text = text;
            option.features = QStyleOptionViewItem::HasDisplay;
            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.textElideMode = Qt::ElideNone;
            option.rect = QRect(0, 0, 9 * int(orv::toGbkStrict(text)->size()), 24);
            QImage cell(option.rect.size(), QImage::Format_RGB32);
            cell.fill(Qt::white);
            {
                QPainter painter(&cell);
                grid.style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, &grid);
            }
            // The text the mark is laid out over, drawn as the style draws the cell's.
            const AccentMarkDelegate::CellText laidOut = AccentMarkDelegate::layOutCellText(option);
            QImage own(cell.size(), QImage::Format_RGB32);
            own.fill(Qt::white);
            {
                QPainter painter(&own);
                painter.setPen(option.palette.color(QPalette::Text));
                laidOut.layout->draw(&painter, laidOut.origin);
            }
            const QRect ink = darkPixels(cell);
            const QList<QRect> mark = AccentMarkDelegate::markRects(option, type);
            QString fault = mark.isEmpty() ? QStringLiteral("no mark") : QString();
            if (fault.isEmpty() && darkPixels(own) != ink) {
                const QRect mine = darkPixels(own);
                fault = QStringLiteral("text drawn at x %1..%2, y %3..%4, laid out at x %5..%6, "
                                       "y %7..%8")
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(ink.top())
                            .arg(ink.bottom())
                            .arg(mine.left())
                            .arg(mine.right())
                            .arg(mine.top())
                            .arg(mine.bottom());
            }
            QRect all;
            for (const QRect &part : mark) {
                all |= part;
            }
            if (fault.isEmpty() && !option.rect.contains(all)) {
                fault = QStringLiteral("mark at x %1..%2, y %3..%4 in a cell %5 px wide")
                            .arg(all.left())
                            .arg(all.right())
                            .arg(all.top())
                            .arg(all.bottom())
                            .arg(option.rect.width());
            }
            // The bar above the text; a downstep falls beside the glyphs.
            if (fault.isEmpty() && mark.first().bottom() >= ink.top()) {
                fault = QStringLiteral("bar down to y %1, text from y %2")
                            .arg(mark.first().bottom())
                            .arg(ink.top());
            }
            if (!fault.isEmpty()) {
                faults << QStringLiteral("%1 type %2: %3").arg(text).arg(type).arg(fault);
            }

            ++checked;
        }
        qInfo("%d marked kana in search cells", checked);
        QVERIFY(checked > 1000);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 faults, the first:\n").arg(faults.size()) +
                            faults.mid(0, 20).join(u'\n')));
    }

    // Beside a headword too wide for it, the badge moves the text aside, and only beside one
    // that fills the line is the text drawn smaller; the badge always stands clear of it.
    void noteBadgeMovesTheTextOnlyWhereItMust_data()
    {
        QTest::addColumn<int>("ideographs");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("room beside it") << 2 << false << false;
        QTest::newRow("room once moved") << 24 << true << false;
        QTest::newRow("a full line") << 26 << true << true;
    }
    void noteBadgeMovesTheTextOnlyWhereItMust()
    {
        QFETCH(int, ideographs);
        QFETCH(bool, moved);
        QFETCH(bool, smaller);
        const QString text(ideographs, u'国');
        const QFont font = orv::fonts::pixelFont(Face::Mincho, pointsToPixels(22));
        const auto plain = layOutWordLine(text, font, labelSize);
        QCOMPARE(plain->font().pixelSize(), font.pixelSize());
        QCOMPARE(plain->lineCount(), 1);
        const auto layout = layOutWordLine(text, font, labelSize, std::nullopt, true);
        QCOMPARE(faultOf(*layout, text, font, labelSize), QString());
        const QRect badge = noteBadgeRect(*layout);
        QVERIFY(QRect(QPoint(0, 0), labelSize).contains(badge));
        const QRectF ink = inkOf(layout->lineAt(layout->lineCount() - 1));
        QVERIFY2(badge.left() > ink.right(),
                 qPrintable(QStringLiteral("badge from x %1, text to x %2")
                                .arg(badge.left())
                                .arg(ink.right())));
        QCOMPARE(layout->font().pixelSize() < font.pixelSize(), smaller);
        if (!smaller) {
            QCOMPARE(layout->lineAt(0).position().y(), plain->lineAt(0).position().y());
            QCOMPARE(layout->lineAt(0).position().x() < plain->lineAt(0).position().x(), moved);
        }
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
        // Two lines at 59 px need at least 118 px, but the box is 65 px high, so the font has to
        // shrink. At 22 pt the same two lines take about 58 px and keep their size.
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
        // Comes first, so a layout that draws wrongly is reported with its description and not
        // just as a wrong line count.
        QCOMPARE(faultOf(*layout, text, font, labelSize), QString());
        QCOMPARE(layout->lineCount(), lines);
        QCOMPARE(layout->font().pixelSize() < font.pixelSize(), smaller);
    }
};

// Fonts and widgets need a full QApplication, unlike tests that handle only strings.
QTEST_MAIN(WordLineTest)
#include "word_line_test.moc"
