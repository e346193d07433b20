// The search window: what it lists, how wide its columns are, and what a learner may type.
#include "vocab/tests/shell_fixture.h"

#include "common/text/gbk_text.h"
#include "vocab/banks/word_banks.h"
#include "vocab/windows/accent_mark_delegate.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_result_model.h"
#include "vocab/windows/search_window.h"
#include "vocab/words/word_store.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <list>
#include <vector>

using namespace tangora;

namespace {

// The conversion's result is used without a check, so the text must be one that GBK can hold: bank
// texts and the literals given to openOn() here.
QByteArray gbk(const QString &text) { return *orv::toGbkStrict(text); }

// Owns nothing: the byte array has to outlive the view and stay unchanged.
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

// A tooltip as the learner reads it, rich text or plain.
QString shownText(const QVariant &tip)
{
    QTextDocument document;
    document.setHtml(tip.toString());
    // Plain text is returned as it is, because reading it as HTML would turn its line breaks into
    // spaces.
    return Qt::mightBeRichText(tip.toString()) ? document.toPlainText() : tip.toString();
}

} // namespace

// Each test gets a program of its own: init() creates and enters it, cleanup() takes it down. Most
// tests then press "Button2" in the browsing window, which hides that window and opens the search
// with "あ" already looked up.
class SearchWindowTest : public QObject, public ShellFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createShell();
        enter();
    }
    // The order matters: a program made by openOn() holds a span over entries_, whose views point
    // into texts_, so it has to be gone before either is cleared.
    void cleanup()
    {
        destroyShell();
        entries_.clear();
        texts_.clear();
    }

    void openingListsEveryLevelFourEntryWithA()
    {
        click(browse(), "Button2");
        QVERIFY(!browse().isVisible());
        QVERIFY(search().isVisible());
        QCOMPARE(box().text(), QStringLiteral("あ"));
        // Worked out from the bank itself: an entry counts if its headword, reading or meaning has
        // the character, and the results must come in the bank's order.
        QStringList expected;
        for (const BankEntry &e : bankEntries(Bank::Level4)) {
            const QString h = orv::fromGbk(e.headword), r = orv::fromGbk(e.reading),
                          m = orv::fromGbk(e.meaning);
            if (h.contains(u'あ') || r.contains(u'あ') || m.contains(u'あ')) {
                expected << h;
            }
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(column(0), expected);
        // Every column is 9 px per byte of its longest text.
        for (int c = 0; c < 3; ++c) {
            int longest = 0;
            for (const QString &t : column(c)) {
                // Bytes are those of the GBK text, where a kana or Chinese character takes two and
                // an ASCII letter one: "あい" is 4 bytes and makes a column 36 px wide.
                longest = std::max(longest, int(gbk(t).size()));
            }
            QCOMPARE(grid().columnWidth(c), 9 * longest);
        }
        QCOMPARE(grid().verticalHeader()->defaultSectionSize(), 24);
        QCOMPARE(shell->session().store().cursor(), 1); // searching moves nothing
    }

    void closingHandsBack()
    {
        click(browse(), "Button2");
        QVERIFY(search().close());
        QVERIFY(!search().isVisible());
        QVERIFY(browse().isVisible());
    }

    // A restore or a re-map is no hand-over: the learner's text and results stay.
    void comingBackKeepsTheLearnersSearch_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised and restored") << true;
        QTest::newRow("hidden and shown again") << false;
    }
    void comingBackKeepsTheLearnersSearch()
    {
        QFETCH(bool, minimise);
        click(browse(), "Button2");
        searchFor(QStringLiteral("かい"));
        // Must not be empty, or the comparison at the end would also hold for a window that had
        // lost its results.
        const QStringList found = column(0);
        QVERIFY(!found.isEmpty());
        if (minimise) {
            search().showMinimized();
            QVERIFY(search().isMinimized());
            search().showNormal();
        } else {
            search().hide();
            search().show();
        }
        QVERIFY(search().isVisible() && !search().isMinimized());
        QCOMPARE(box().text(), QStringLiteral("かい"));
        QCOMPARE(column(0), found);
    }

    void handOverFromBrowsingStartsAfresh()
    {
        click(browse(), "Button2");
        // What the first opening lists, kept to show that the second one searches again instead of
        // only resetting the text in the box.
        const QStringList firstA = column(0);
        searchFor(QStringLiteral("かい"));
        QVERIFY(search().close());
        click(browse(), "Button2");
        QCOMPARE(box().text(), QStringLiteral("あ"));
        QCOMPARE(column(0), firstA);
    }

    // A result opens its word in the browsing window, and stepping goes on from it.
    void aResultOpensItsWord_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("double-click") << false;
        QTest::newRow("Enter on the current row") << true;
    }
    void aResultOpensItsWord()
    {
        QFETCH(bool, byKey);
        click(browse(), "Button2");
        // A row from the middle, so that opening the first or the last result whatever was chosen
        // would be noticed.
        const int row = model().rowCount() / 2;
        // The word's number in the bank, counted from 1 as the browsing window shows it; hence k -
        // 1 where the bank is indexed below.
        const int k = model().entryAt(row);
        QVERIFY(k > 1 && k < 731); // not where the browsing window stood, nor the last
        if (byKey) {
            // Current, as the arrows or Tab make a row, but no cell selected.
            grid().setFocus();
            // NoUpdate moves the current index without selecting anything, so Enter has to go by
            // the current row and not by the selection.
            grid().selectionModel()->setCurrentIndex(model().index(row, 0),
                                                     QItemSelectionModel::NoUpdate);
            QVERIFY(!grid().selectionModel()->hasSelection());
            QTest::keyClick(&grid(), Qt::Key_Return);
        } else {
            // The row may lie below the visible part; it has to be scrolled into view before its
            // rectangle is taken, or the click would miss the viewport.
            grid().scrollTo(model().index(row, 0));
            const QPoint cell = grid().visualRect(model().index(row, 0)).center();
            // As a real double click comes: a click, then the double-click press and release.
            QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell);
        }
        QVERIFY(!search().isVisible());
        QVERIFY(browse().isVisible());
        const BankEntry &entry = bankEntries(Bank::Level4)[size_t(k - 1)];
        const QString position = QStringLiteral("%1/731").arg(k);
        QCOMPARE(textOf(browse(), "wdcount"), position);
        QCOMPARE(textOf(browse(), "JPJM"), orv::fromGbk(entry.headword));
        QCOMPARE(textOf(browse(), "CNMEAN"), orv::fromGbk(entry.meaning));
        // The mini bar follows too, though it was not touched: its tooltip has the position and
        // its text the meaning.
        QCOMPARE(find<QLabel>(shell->miniBar(), "ll").toolTip(), position);
        QVERIFY(find<QLabel>(shell->miniBar(), "ll").text().contains(orv::fromGbk(entry.meaning)));
        click(browse(), "BTNNEXT");
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("%1/731").arg(k + 1));
    }

    // Tab goes from the box to the grid and on to "查 询", once each; the box opens with its
    // "あ" selected, so that what the learner types replaces it; Enter on the row Tab made
    // current opens it.
    void keyboardGoesBoxGridButton()
    {
        click(browse(), "Button2");
        // A widget gets the keyboard focus only in an active window, so activation is awaited
        // before any check of focusWidget().
        search().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&search()));
        QCOMPARE(QApplication::focusWidget(), &box());
        QCOMPARE(box().selectedText(), QStringLiteral("あ"));
        // Typed without clearing the box first: had "あ" not been selected, the text would now hold
        // it as well.
        QTest::keyClicks(&box(), "kai");
        QCOMPARE(box().text(), QStringLiteral("kai"));

        auto &button = find<QPushButton>(search(), "Button1");
        // One Tab for each step, and the last step is back in the grid: there Tab must leave for
        // the button and not walk from cell to cell.
        const QList<QWidget *> order = {&grid(), &button, &box(), &grid()};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Nothing was clicked or selected, so a valid index here means that arriving by Tab made a
        // row current.
        const QModelIndex current = grid().currentIndex();
        QVERIFY(current.isValid());
        QTest::keyClick(&grid(), Qt::Key_Return);
        QVERIFY(!search().isVisible());
        QCOMPARE(textOf(browse(), "wdcount"),
                 QStringLiteral("%1/731").arg(model().entryAt(current.row())));

        // Opened again, the box has the focus and its "あ" selected once more.
        QVERIFY(QTest::qWaitForWindowActive(&browse()));
        click(browse(), "Button2");
        search().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&search()));
        QCOMPARE(QApplication::focusWidget(), &box());
        QCOMPARE(box().selectedText(), QStringLiteral("あ"));
    }

    // A search without a match leaves one blank row that stands for no entry. Neither a double
    // click nor Enter on it may close the search or move the browsing window from word 1.
    void theEmptyRowOpensNothing()
    {
        click(browse(), "Button2");
        searchFor(QStringLiteral("不存在的词语"));
        QCOMPARE(model().rowCount(), 1);
        // Sent as a signal because no mouse click can hit a cell without width.
        emit grid().doubleClicked(model().index(0, 0)); // its cells are 0 px wide
        grid().setFocus();
        grid().selectRow(0);
        QTest::keyClick(&grid(), Qt::Key_Return);
        QVERIFY(search().isVisible());
        QVERIFY(!browse().isVisible());
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));
    }

    void nothingFoundLeavesOneEmptyRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("held by no entry") << QStringLiteral("不存在的词语");
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("unpaired surrogate") << QString(QChar(0xD800));
        // The snowman is not in GBK. A conversion that put "?" in its place would search for
        // question marks instead of finding nothing.
        QTest::newRow("question mark stands for nothing") << QStringLiteral("\u2603");
        QTest::newRow("line break") << QStringLiteral("あ\nい");
    }
    void nothingFoundLeavesOneEmptyRow()
    {
        QFETCH(QString, text);
        click(browse(), "Button2");
        searchFor(text);
        QCOMPARE(model().rowCount(), 1);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(model().index(0, c).data().toString(), QString());
            // The width rule again: 9 px times 0 bytes.
            QCOMPARE(grid().columnWidth(c), 0);
        }
    }

    // Two long texts take different ways: the first can't be converted, because of the emoji after
    // 100000 good characters; the second can, to 200000 bytes, but no entry holds it.
    void hugePasteIsAnsweredWithoutCrash()
    {
        levelButton(Bank::Level1).setChecked(true);
        click(browse(), "Button2");
        searchFor(QString(100000, u'あ') + QString::fromUtf8("\xF0\x9F\x98\x80"));
        QCOMPARE(model().rowCount(), 1);
        searchFor(QString(100000, u'あ'));
        QCOMPARE(model().rowCount(), 1);
    }

    // In GBK the second byte of a character can have the value of an ASCII letter, so a search by
    // bytes alone could find "A" inside a two-byte character. Only the entry with a real "A" may
    // come up.
    void matchesRespectCharacterBoundariesAndCase()
    {
        openOn({{QStringLiteral("預かる"), QStringLiteral("あずかる"), QStringLiteral("保管")},
                {QStringLiteral("IC"), QStringLiteral("アイシー"), QStringLiteral("集成电路")},
                {QStringLiteral("Aライン"), QStringLiteral("エーライン"), QStringLiteral("A字形")},
                {QStringLiteral("中点"), QStringLiteral("なかてん"), QStringLiteral("符号·")}});
        searchFor(QStringLiteral("A"));
        QCOMPARE(column(0), QStringList{QStringLiteral("Aライン")});
        searchFor(QStringLiteral("ic"));
        // The blank row is still in the model, but column() leaves out empty texts, so nothing
        // found reads as an empty list.
        QCOMPARE(column(0), QStringList{});
        searchFor(QStringLiteral("IC"));
        QCOMPARE(column(0), QStringList{QStringLiteral("IC")});
        searchFor(QStringLiteral("・")); // the katakana middle dot finds the code page's middle dot
        QCOMPARE(column(0), QStringList{QStringLiteral("中点")});
        searchFor(QStringLiteral("集成")); // in the meaning only: all three columns are filled
        QCOMPARE(column(1), QStringList{QStringLiteral("アイシー")});
        QCOMPARE(column(2), QStringList{QStringLiteral("集成电路")});
    }

    // An entry listed twice in the bank is listed twice in the results. Where the reading is
    // empty, the headword is shown in its place, and it counts for the width: "あい" has 4 bytes, so
    // 36 px. "かき" has no "あ" and stays out of the opening search.
    void duplicatesAndMissingReadings()
    {
        openOn({{QStringLiteral("あい"), QString(), QStringLiteral("爱")},
                {QStringLiteral("かき"), QStringLiteral("柿"), QStringLiteral("柿子")},
                {QStringLiteral("あい"), QString(), QStringLiteral("爱")}});
        QCOMPARE(column(0), (QStringList{QStringLiteral("あい"), QStringLiteral("あい")}));
        QCOMPARE(column(1), (QStringList{QStringLiteral("あい"), QStringLiteral("あい")}));
        QCOMPARE(grid().columnWidth(1), 36);
    }

    // Widths come from the rows now listed, not from the widest seen so far. Both entries hold
    // "い", so the 82 bytes of the long meaning give 738 px; "短" leaves the second alone, with 2
    // bytes or 18 px for the meaning and 8 bytes or 72 px for "みじかい".
    void columnsShrinkOnTheNextSearch()
    {
        const QString longMeaning = QString(41, u'长'); // 82 bytes
        openOn({{QStringLiteral("長い"), QStringLiteral("ながい"), longMeaning},
                {QStringLiteral("短い"), QStringLiteral("みじかい"), QStringLiteral("短")}});
        searchFor(QStringLiteral("い"));
        QCOMPARE(grid().columnWidth(2), 738);
        searchFor(QStringLiteral("短"));
        QCOMPARE(grid().columnWidth(2), 18);
        QCOMPARE(grid().columnWidth(1), 72);
    }

    void enterInTheBoxSearchesNothing()
    {
        click(browse(), "Button2");
        // The count before, to compare with: Enter must leave the old rows standing, and only the
        // button then brings the single blank row.
        const int rows = model().rowCount();
        box().setText(QStringLiteral("不存在"));
        QTest::keyClick(&box(), Qt::Key_Return);
        QCOMPARE(model().rowCount(), rows);
        click(search(), "Button1");
        QCOMPARE(model().rowCount(), 1);
    }

    void supplementEmptyReadingShownInBothColumns()
    {
        levelButton(Bank::Level2Supplement).setChecked(true);
        click(browse(), "Button2");
        const auto entries = bankEntries(Bank::Level2Supplement);
        for (int r = 0; r < model().rowCount(); ++r) {
            // The result holds bank numbers counted from 1, in the order of the rows.
            const int k = model().result().entries[size_t(r)];
            if (entries[size_t(k - 1)].reading.empty()) {
                QCOMPARE(model().index(r, 1).data().toString(),
                         model().index(r, 0).data().toString());
                // One such row is enough. Running out of rows fails below, so the test can't pass
                // without having compared anything.
                return;
            }
        }
        QFAIL("no kana-only entry with あ in the supplement");
    }

    // The accent over the kana of a row, as the browsing window draws it: 箸 high on は and
    // falling after it, 端 rising to the end; none where the accent is not known. In the
    // supplement, whose reading column shows a written form, over the headword's kana. Only
    // the mark's own pixels come and go with "显示音调".
    void accentMarksOverTheKana_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("parts"); // bar and downstep, the bar alone, or nothing
        QTest::newRow("箸 はし 1")
            << int(Bank::Level1) << QStringLiteral("箸") << QStringLiteral("はし") << 1 << 2;
        QTest::newRow("端 はし 0")
            << int(Bank::Level1) << QStringLiteral("端") << QStringLiteral("はし") << 1 << 1;
        QTest::newRow("商人 あきうど unknown")
            << int(Bank::Level1) << QStringLiteral("商人") << QStringLiteral("あきうど") << 1 << 0;
        QTest::newRow("supplement あいかわらず 0")
            << int(Bank::Level2Supplement) << QStringLiteral("あいかわらず")
            << QStringLiteral("相変わらず") << 0 << 1;
    }
    void accentMarksOverTheKana()
    {
        QFETCH(int, bank);
        QFETCH(QString, headword);
        QFETCH(QString, reading);
        QFETCH(int, column);
        QFETCH(int, parts);
        levelButton(Bank(bank)).click();
        click(browse(), "Button2");
        // Searches for the text of the column that has the mark: the reading in the main banks,
        // the headword in the supplement.
        searchFor(column == 1 ? reading : headword);
        int row = 0;
        // Headword and reading must both match, since 箸 and 端 share the reading はし and one search
        // can list both. If no row fits, the loop ends at rowCount(), which the check after it
        // catches.
        while (row < model().rowCount() && (model().index(row, 0).data() != headword ||
                                            model().index(row, 1).data() != reading)) {
            ++row;
        }
        QVERIFY(row < model().rowCount());
        const QModelIndex cell = model().index(row, column);
        const QVariant type = cell.data(AccentMarkDelegate::accentTypeRole);
        QCOMPARE(type.isValid(), parts > 0);
        // 1 - column is the other of the first two columns. Only the cell with the kana may give
        // an accent type; its neighbour and the meaning give none.
        QVERIFY(!model().index(row, 1 - column).data(AccentMarkDelegate::accentTypeRole).isValid());
        QVERIFY(!model().index(row, 2).data(AccentMarkDelegate::accentTypeRole).isValid());

        // Builds the same style option that the view hands its delegate for this cell, with font,
        // alignment, text and rectangle, so that markRects() gives the places where the mark is
        // really painted.
        QStyleOptionViewItem option;
        option.initFrom(grid().viewport());
        option.widget = &grid();
        option.font = grid().font();
        option.fontMetrics = QFontMetrics(option.font);
        option.text = cell.data().toString();
        option.features = QStyleOptionViewItem::HasDisplay;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.rect = grid().visualRect(cell);
        const QList<QRect> mark =
            parts > 0 ? AccentMarkDelegate::markRects(option, type.toInt()) : QList<QRect>();
        QCOMPARE(mark.size(), parts);

        const QImage marked = grid().viewport()->grab().toImage();
        // The menu item turns the marks off for the second picture and on again for the third,
        // which must equal the first to the pixel.
        QAction &item = find<QAction>(browse(), "accentItem");
        item.trigger();
        const QImage unmarked = grid().viewport()->grab().toImage();
        item.trigger();
        QCOMPARE(grid().viewport()->grab().toImage(), marked);
        // In the row's cell (the other rows have marks of their own).
        const qreal scale = qreal(marked.width()) / grid().viewport()->width();
        int changed = 0;
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                const QPoint at(int(x / scale), int(y / scale));
                if (option.rect.contains(at) && marked.pixel(x, y) != unmarked.pixel(x, y)) {
                    ++changed;
                    QVERIFY2(std::any_of(mark.begin(), mark.end(),
                                         [&](const QRect &r) { return r.contains(at); }),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
        }
        // Without this the loop above would also pass if no pixel had changed, that is, if no mark
        // had been drawn at all.
        QCOMPARE(changed > 0, parts > 0);
        // Over the morae of its type: 箸 falls after the first of its two kana; 端 and
        // あいかわらず rise after it.
        const int em = option.font.pixelSize();
        if (parts == 2) {
            QVERIFY(mark[1].left() < option.rect.left() + em * 3 / 2);
            QVERIFY(mark[1].left() > option.rect.left() + em / 2);
        } else if (parts == 1) {
            QVERIFY(mark[0].left() > option.rect.left() + em);
        }
    }

    // The row of a word with a note for Chinese readers has the note in every cell's tooltip,
    // below the accent types in its kana's cell; a word that means the same has the accent
    // types alone.
    void rowTooltipsHoldTheNote_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("accents");
        QTest::addColumn<QString>("note");
        QTest::newRow("手紙") << QStringLiteral("手紙") << QStringLiteral("てがみ")
                              << QStringLiteral("音调：0")
                              << QStringLiteral("≠中文\"手纸\"（卫生纸）");
        QTest::newRow("大丈夫") << QStringLiteral("大丈夫") << QStringLiteral("だいじょうぶ")
                                << QStringLiteral("音调：3")
                                << QStringLiteral("≠中文\"大丈夫\"（有志气的男子）");
        QTest::newRow("電話") << QStringLiteral("電話") << QStringLiteral("でんわ")
                              << QStringLiteral("音调：0") << QString();
    }
    void rowTooltipsHoldTheNote()
    {
        QFETCH(QString, headword);
        QFETCH(QString, reading);
        QFETCH(QString, accents);
        QFETCH(QString, note);
        click(browse(), "Button2");
        // The reading may bring up other words as well, so the row is then picked by its headword.
        searchFor(reading);
        int row = 0;
        while (row < model().rowCount() && model().index(row, 0).data() != headword) {
            ++row;
        }
        QVERIFY(row < model().rowCount());
        // Reduced to plain text, so the check holds whether or not the tooltip uses rich text; a
        // cell without a tooltip gives an empty string.
        const auto tip = [&](int c) {
            return shownText(model().index(row, c).data(Qt::ToolTipRole));
        };
        QCOMPARE(tip(0), note);
        // The accent types come first, and the line break is there only when a note follows.
        QCOMPARE(tip(1), note.isEmpty() ? accents : accents + u'\n' + note);
        QCOMPARE(tip(2), note);
    }

private:
    // These look the widgets up on each call instead of keeping them, since openOn() destroys the
    // program and builds another within a test.
    SearchWindow &search() { return shell->searchWindow(); }
    QLineEdit &box() { return find<QLineEdit>(search(), "BOX"); }
    QTableView &grid() { return find<QTableView>(search(), "GRD"); }
    SearchResultModel &model() { return *qobject_cast<SearchResultModel *>(grid().model()); }

    // Presses the button because neither setting the text nor Enter in the box starts a search.
    void searchFor(const QString &text)
    {
        box().setText(text);
        click(search(), "Button1");
    }

    // Empty cells are left out, so the blank row of a search without a match gives an empty list.
    // An index into the list is therefore a row number only if no cell before it is empty.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < model().rowCount(); ++r) {
            const QString t = model().index(r, c).data().toString();
            if (!t.isEmpty()) {
                out << t;
            }
        }
        return out;
    }

    // The program again, with a small bank of our own in place of every built-in one, entered
    // and searching.
    void openOn(const QList<std::array<QString, 3>> &bank)
    {
        // The program made by init() goes first, as a new one is about to take its place.
        destroyShell();
        for (const auto &e : bank) {
            // The reference t and the views made from it stay valid while more entries are added,
            // because a std::list doesn't move its elements.
            const auto &t = texts_.emplace_back(std::array{gbk(e[0]), gbk(e[1]), gbk(e[2])});
            entries_.push_back({view(t[0]), view(t[1]), view(t[2])});
        }
        // The span is taken only after the vector is complete, as a later push_back could move its
        // storage. The same entries are given whichever bank is asked for.
        createShell([this](Bank) { return std::span<const BankEntry>(entries_); });
        enter();
        click(browse(), "Button2");
        QVERIFY(search().isVisible());
    }

    std::list<std::array<QByteArray, 3>> texts_; // owned here; the bank holds views of them
    // Must not change while a program made by openOn() is alive, since that program reads it
    // through a span.
    std::vector<BankEntry> entries_;
};

// Makes a full QApplication, which the widgets, their focus and the grabbed pictures need.
QTEST_MAIN(SearchWindowTest)
#include "search_window_test.moc"
