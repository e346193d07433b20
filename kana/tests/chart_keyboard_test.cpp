// The chart window by keyboard alone and as a screen reader sees it.
#include "kana/rules/kana_table.h"
#include "kana/windows/chart_window.h"
#include "kana/windows/stroke_order_popup.h"

#include "common/testing/named_child.h"
#include "common/testing/recording_sound_player.h"
#include "kana/windows/clickable_label.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include <QPointer>

#include <memory>

using pelomi::ClickableLabel;

namespace {

// The colour a label takes while it is pressed.
const QColor red(255, 0, 0);

// Reads the text colour from the palette, so no pixels have to be examined.
QColor colourOf(const QWidget *w) { return w->palette().color(QPalette::WindowText); }

} // namespace

// Drives a real chart window by key and accessibility events and judges it by the focus, the
// visible panels and the clips that the player has recorded. Widgets are looked up by object name,
// so renaming one in the window breaks the tests that use it. A new window is built for each test
// and for each row of its data, so no test inherits an open panel or a moved focus.
class ChartKeyboardTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window, which is given a pointer to it: members are destroyed in reverse
    // order, so the player outlives the window.
    orv::RecordingSoundPlayer player_;
    std::unique_ptr<pelomi::ChartWindow> window_;

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return &orv::named<T>(*window_, name);
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // Empty when nothing has the focus, so that a comparison fails with a message instead of a
    // crash.
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
    // The key goes to whatever has the focus at that moment, so a sequence of calls follows the
    // focus as it moves. Something must have the focus.
    void key(Qt::Key k) { QTest::keyClick(focused(), k); }
    // Presses Tab until the focus comes back to where it started; the controls it stopped at.
    QStringList tabStops()
    {
        QStringList stops;
        const QWidget *start = focused();
        // The limit ends the walk if the focus never returns to its start; the last stop is then
        // not the starting control.
        for (int i = 0; i < 60; ++i) {
            key(Qt::Key_Tab);
            stops << focusedName();
            if (focused() == start) {
                break;
            }
        }
        return stops;
    }
    // Opens an overlay as a keyboard user does: focus on its button, then Space.
    void openByKeyboard(const char *opener)
    {
        auto *button = find<QPushButton>(QLatin1String(opener));
        // The button has the focus before the overlay opens; the checks that closing gives it back
        // rest on this.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }

private slots:
    // QtTest runs this before each test function and each data row.
    void init()
    {
        // The player is shared by all the tests, so clips recorded by the one before are dropped.
        player_.clear();
        // The draw is fixed, so the drills ask a known kana and KA is the right answer.
        window_ = std::make_unique<pelomi::ChartWindow>(&player_, [] { return 6; }); // か
        window_->show();
        QApplication::setActiveWindow(window_.get());
        // Without an active window there is no focus widget, and the key helpers would have
        // nothing to send to.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Runs after a failed test too, and takes the window's child menus and popups with it.
    void cleanup() { window_.reset(); }

    void tabStopsOncePerGridAndAtEveryButton()
    {
        find("hiraganaChartA")->setFocus(Qt::TabFocusReason);
        const QStringList stops = tabStops();
        // Ending at the start shows that the walk went full circle and did not stop at its limit.
        QCOMPARE(stops.last(), QStringLiteral("hiraganaChartA"));
        // The notes box of each half is one grid; the katakana notes have no clickable label.
        const QStringList expected = {
            "hiraganaChartGA", "Label267", "Button1", "Button3", "Button5",       "katakanaChartA",
            "katakanaChartGA", "Button2",  "Button4", "Button6", "hiraganaChartA"};
        // The order counts as well: eleven presses of Tab go through the hiragana half, then the
        // katakana half, and back to the start.
        QCOMPARE(stops, expected);
    }

    // An empty opener means a grid of the main window; otherwise the button's overlay is opened
    // first.
    void arrowsMoveWithinAGrid_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QString>("end");
        using K = QList<Qt::Key>;
        QTest::newRow("along a row")
            << ""
            << "hiraganaChartA" << K{Qt::Key_Right, Qt::Key_Right} << "hiraganaChartU";
        // From あ the first Down reaches か and the second さ.
        QTest::newRow("down a column")
            << ""
            << "hiraganaChartA" << K{Qt::Key_Down, Qt::Key_Down} << "hiraganaChartSA";
        // From キ, Up reaches イ and Left then ア.
        QTest::newRow("back up and left")
            << ""
            << "katakanaChartKI" << K{Qt::Key_Up, Qt::Key_Left} << "katakanaChartA";
        // There is no wrapping round: Left and Up in the top left corner change nothing.
        QTest::newRow("stops at the edge")
            << ""
            << "hiraganaChartA" << K{Qt::Key_Left, Qt::Key_Up} << "hiraganaChartA";
        // や stands in column 0 and ゆ in column 2 with an empty cell between them, so a single
        // Right has to skip the gap.
        QTest::newRow("over a gap of the chart")
            << ""
            << "hiraganaChartYA" << K{Qt::Key_Right} << "hiraganaChartYU";
        // ん is in the last row of its chart, and Down does not carry on into another grid.
        QTest::newRow("not out of its box")
            << ""
            << "hiraganaChartNN" << K{Qt::Key_Down} << "hiraganaChartNN";
        QTest::newRow("notes box") << ""
                                   << "Label267" << K{Qt::Key_Right, Qt::Key_Up} << "Label273";
        // Down from A reaches KA and Right then KI, as drill number 7, GA, stands among the voiced
        // rows.
        QTest::newRow("answer grid") << "Button3"
                                     << "answer1A" << K{Qt::Key_Down, Qt::Key_Right} << "answer1KI";
        QTest::newRow("contracted syllables")
            << "Button2"
            << "katakanaContractedKYA" << K{Qt::Key_Right, Qt::Key_Down} << "katakanaContractedSYU";
        QTest::newRow("word list") << "Button5"
                                   << "wordBENNRI" << K{Qt::Key_Down, Qt::Key_Down} << "wordGOGO";
    }

    void arrowsMoveWithinAGrid()
    {
        QFETCH(QString, opener);
        QFETCH(QString, start);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QString, end);
        if (!opener.isEmpty()) {
            openByKeyboard(qPrintable(opener));
        }
        find(start)->setFocus(Qt::TabFocusReason);
        for (Qt::Key k : keys) {
            // Sent to the label that has the focus by now, not to the one the row started from.
            key(k);
        }
        QCOMPARE(focusedName(), end);
        // The label moved to is the grid's stop of the Tab chain from now on.
        QCOMPARE(find(end)->focusPolicy(), Qt::TabFocus);
        // In the rows that end where they began, the start is still the Tab stop, so it must not
        // be expected to have lost that role.
        if (end != start) {
            QCOMPARE(find(start)->focusPolicy(), Qt::NoFocus);
        }
    }

    // Return is the key of the main block, Enter the one of the number pad; Qt reports them as
    // different keys.
    void pressKeysWorkLikeAClick_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
    }

    void pressKeysWorkLikeAClick()
    {
        QFETCH(Qt::Key, key);
        auto *l = find<ClickableLabel>("hiraganaChartKA");
        // Remembered before the press, so that the return to it can be checked afterwards.
        const QColor own = colourOf(l);
        l->setFocus(Qt::TabFocusReason);
        QTest::keyPress(l, key);
        QCOMPARE(colourOf(l), red); // pressed: red, nothing played yet
        QVERIFY(player_.played().isEmpty());
        QTest::keyRelease(l, key);
        QCOMPARE(player_.played(), QStringList{"KA"});
        // Retried for a while, as the label need not have its own colour back the moment the key
        // is released.
        QTRY_COMPARE(colourOf(l), own);
        // Held down, the key repeats; it plays once, at its release.
        QTest::keyPress(l, key);
        // A second press without a release in between. The label must take it as part of the press
        // already under way.
        QTest::sendKeyEvent(QTest::Press, l, key, QString(), Qt::NoModifier); // no repeat flag
        QTest::keyRelease(l, key);
        // One clip from the first press and release and one from the second, although the second
        // had two press events.
        QCOMPARE(player_.played(), QStringList({"KA", "KA"}));
    }

    void focusLostWhileHeldEndsThePressWithoutAClick()
    {
        auto *l = find<ClickableLabel>("hiraganaChartKA");
        const QColor own = colourOf(l);
        l->setFocus(Qt::TabFocusReason);
        QTest::keyPress(l, Qt::Key_Space);
        // Moves the focus away while Space is still down, so the release will not reach the label
        // that was pressed.
        find("hiraganaChartKI")->setFocus(Qt::TabFocusReason);
        // The release lands on き, which has seen no press, so it must not play a clip either.
        QTest::keyRelease(focused(), Qt::Key_Space);
        QVERIFY(player_.played().isEmpty());
        // The abandoned label must not stay red.
        QTRY_COMPARE(colourOf(l), own);
    }

    void drillByKeyboardAndBack()
    {
        openByKeyboard("Button3");
        QWidget *panel = find("Panel6");
        QVERIFY(panel->isVisible());
        // Opening the drill has to move the focus into its panel, or the next keys would go to the
        // covered half.
        QVERIFY2(panel->isAncestorOf(focused()), qPrintable(focusedName()));
        // The answer か by the arrows: right from あ, the answers run あ い う え お, か...
        find("answer1A")->setFocus(Qt::TabFocusReason);
        // The answer grid is five columns wide, so one Down from A, number 1, reaches KA, number
        // 6.
        key(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("answer1KA"));
        key(Qt::Key_Return);
        QCOMPARE(player_.played(), QStringList{"KA"});
        // Only a right answer starts the pause, so this shows that KA was taken as right. The
        // pause lasts 100 ms, so the check has to follow the answer closely.
        QVERIFY(window_->drill(pelomi::Script::Hiragana).isPausing());
        key(Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        // The focus goes back to the button that opened the drill, so a keyboard user carries on
        // from there.
        QCOMPARE(focusedName(), QStringLiteral("Button3"));
    }

    // What an overlay covers takes neither focus nor keys while it is open.
    void coveredControlsAreOutOfReach_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("covered");
        // The order matters at the end: the test presses Space on the last name, so that one has
        // to be a button.
        const QStringList left = {"hiraganaChartA", "hiraganaChartGA", "Label267",
                                  "Button1",        "Button3",         "Button5"};
        // One name fewer than on the left, since no label of the katakana notes is a Tab stop.
        const QStringList right = {"katakanaChartA", "katakanaChartGA", "Button2", "Button4",
                                   "Button6"};
        QTest::newRow("special readings") << "Button1"
                                          << "Panel2" << left;
        QTest::newRow("katakana drill") << "Button4"
                                        << "Panel7" << right;
        QTest::newRow("word list") << "Button5"
                                   << "Panel4" << left;
        // Both halves are built alike: every overlay of each covers its own half.
        QTest::newRow("katakana special readings") << "Button2"
                                                   << "Panel3" << right;
        QTest::newRow("hiragana drill") << "Button3"
                                        << "Panel6" << left;
        QTest::newRow("katakana word list") << "Button6"
                                            << "Panel5" << right;
    }

    void coveredControlsAreOutOfReach()
    {
        QFETCH(QString, opener);
        QFETCH(QString, panel);
        QFETCH(QStringList, covered);
        openByKeyboard(qPrintable(opener));
        QVERIFY(find(panel)->isVisible());
        // The walk starts from the focus that the opened panel took, so it covers what a user can
        // reach by Tab from there.
        const QStringList stops = tabStops();
        for (const QString &name : covered) {
            QVERIFY2(!stops.contains(name), qPrintable(name + " in " + stops.join(' ')));
            // Being absent from the Tab chain is not enough: a disabled control takes no keys or
            // clicks either.
            QVERIFY2(!find(name)->isEnabled(), qPrintable(name));
        }
        // Space on a covered button opens nothing: its key never reaches it.
        QTest::keyClick(find(covered.last()), Qt::Key_Space);
        // Counts the open panels among all six, so one opened by mistake in the other half would
        // be noticed as well.
        int shown = 0;
        for (const char *name : {"Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7"}) {
            shown += find(name)->isVisible() ? 1 : 0;
        }
        QCOMPARE(shown, 1);
        // Closed, everything is in reach again and the focus is back on the opener.
        find(panel)->setFocus();
        QTest::keyClick(find(panel), Qt::Key_Escape);
        QVERIFY(!find(panel)->isVisible());
        // The opener was disabled while its panel was open, so it has to be enabled again before
        // it can take the focus.
        QCOMPARE(focusedName(), opener);
        for (const QString &name : covered) {
            QVERIFY2(find(name)->isEnabled(), qPrintable(name));
        }
    }

    void bothHalvesOpenAtOnce()
    {
        openByKeyboard("Button3");
        // The second overlay belongs to the other half, so its button is still enabled while the
        // first one is open.
        openByKeyboard("Button6");
        QVERIFY(find("Panel6")->isVisible() && find("Panel5")->isVisible());
        // The focus follows the overlay opened last, which decides what the next Escape closes.
        QVERIFY(find("Panel5")->isAncestorOf(focused()));
        key(Qt::Key_Escape);
        QCOMPARE(focusedName(), QStringLiteral("Button6"));
        // The left half stays covered by its drill.
        QVERIFY(!find("Button1")->isEnabled());
        // The right half is free again although the left is still covered, so each half keeps its
        // own state.
        QVERIFY(find("Button2")->isEnabled());
    }

    // The rows vary how the menu is asked for and how the popup is closed, over a plain, a last
    // and a semi-voiced kana.
    void strokeOrderOpensAndCloses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kana");
        QTest::addColumn<bool>("byMenuKey");
        QTest::addColumn<bool>("closeByClick");
        QTest::newRow("right click, Escape") << "hiraganaChartA"
                                             << "あ" << false << false;
        QTest::newRow("Menu key, click") << "katakanaChartNN"
                                         << "ン" << true << true;
        QTest::newRow("voiced, Menu key, Escape") << "hiraganaChartPO"
                                                  << "ぽ" << true << false;
    }

    void strokeOrderOpensAndCloses()
    {
        QFETCH(QString, name);
        QFETCH(QString, kana);
        QFETCH(bool, byMenuKey);
        QFETCH(bool, closeByClick);
        auto *l = find<ClickableLabel>(name);
        l->setFocus(Qt::TabFocusReason);
        const QPoint at(5, 5);
        // Built and sent by hand, so that the test does not depend on which button or key the
        // platform turns into a request for a menu.
        QContextMenuEvent request(byMenuKey ? QContextMenuEvent::Keyboard
                                            : QContextMenuEvent::Mouse,
                                  at, l->mapToGlobal(at));
        QApplication::sendEvent(l, &request);
        QMenu *menu = nullptr;
        // The search is part of the condition, so it is repeated at each try until the menu exists
        // and is shown.
        QTRY_VERIFY((menu = window_->findChild<QMenu *>("kanaMenu")) && menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("笔顺"));
        // Triggering an action from code does not close its menu, so the menu is closed
        // separately.
        menu->actions()[0]->trigger();
        menu->close();
        pelomi::StrokeOrderPopup *popup = nullptr;
        // Searched anew at each try, like the menu, as the popup may appear only after events have
        // been processed.
        QTRY_VERIFY((popup = window_->findChild<pelomi::StrokeOrderPopup *>("strokeOrder")) &&
                    popup->isVisible());
        QCOMPARE(popup->kana(), kana);
        // Drawn in the stroke-order face itself, not a fallback without the numbers.
        QCOMPARE(QFontInfo(popup->kanaFont()).family(), pelomi::StrokeOrderPopup::faceFamily());
        QVERIFY(QRawFont::fromFont(popup->kanaFont()).supportsCharacter(kana.at(0)));
        QVERIFY(player_.played().isEmpty()); // asking for it plays nothing
        // A QPointer turns null when its object is deleted, so waiting for that proves that the
        // popup is destroyed and not merely hidden.
        QPointer<pelomi::StrokeOrderPopup> open(popup);
        if (closeByClick) {
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(100, 100));
        } else {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        QTRY_VERIFY(!open);
        // The click or key that closed the popup must not reach a kana underneath and play it.
        QVERIFY(player_.played().isEmpty());
        // The focus may return only once the window is active again, so this is retried too.
        QTRY_COMPARE(focusedName(), name);
    }

    void strokeOrderCoversEveryKanaOfBothCharts()
    {
        const QRawFont face = QRawFont::fromFont(QFont(pelomi::StrokeOrderPopup::faceFamily(), 40));
        // If the face were not loaded, a substitute would be checked below and its coverage would
        // say nothing about this one.
        QCOMPARE(face.familyName(), pelomi::StrokeOrderPopup::faceFamily());
        // Both scripts of 71 kana make 142 characters. Each is a single UTF-16 unit, voiced ones
        // included, so at(0) is the whole kana.
        for (const auto &entry : pelomi::kanaTable()) {
            for (pelomi::Script s : {pelomi::Script::Hiragana, pelomi::Script::Katakana}) {
                const QString kana = pelomi::kanaText(entry, s);
                QVERIFY2(face.supportsCharacter(kana.at(0)), qPrintable(kana));
            }
        }
    }

    // The spoken name is the label's text, a space and the clip name in small letters: し with the
    // clip SI gives "し si". An answer shows its reading already, so KA is spoken once and not as
    // "KA ka".
    void screenReaderSeesButtons_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("clip");
        QTest::newRow("chart kana") << ""
                                    << "hiraganaChartSI"
                                    << "し si"
                                    << "SI";
        QTest::newRow("katakana") << ""
                                  << "katakanaChartNN"
                                  << "ン nn"
                                  << "NN";
        QTest::newRow("notes row") << ""
                                   << "Label268"
                                   << "ぱぴぷぺぽ bbapa"
                                   << "BBAPA";
        QTest::newRow("word") << "Button5"
                              << "wordGOGO"
                              << "ごご（午後）：下午 gogo"
                              << "GOGO";
        // KA is also the kana that the fixed draw asks, so pressing it is a right answer.
        QTest::newRow("answer, its own reading") << "Button3"
                                                 << "answer1KA"
                                                 << "KA"
                                                 << "KA";
    }

    void screenReaderSeesButtons()
    {
        QFETCH(QString, opener);
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QFETCH(QString, clip);
        if (!opener.isEmpty()) {
            openByKeyboard(qPrintable(opener));
        }
        auto *l = find<ClickableLabel>(name);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(l);
        // Checked first, since the lines below use the interface without asking again.
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), spoken);
        QCOMPARE(a->text(QAccessible::Description), clip); // the tooltip, as before
        QCOMPARE(l->toolTip(), clip);
        QVERIFY(a->state().focusable);
        QAccessibleActionInterface *actions = a->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Leaves nothing in the record but what the press action below plays.
        player_.clear();
        // Presses the label as assistive software does, without a key or mouse event, and must
        // have the same effect as a click.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(player_.played(), QStringList{clip});
    }
};

// Widgets, focus and fonts need a running QApplication, which this macro creates.
QTEST_MAIN(ChartKeyboardTest)
#include "chart_keyboard_test.moc"
