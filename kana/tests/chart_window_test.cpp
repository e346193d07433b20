/*
 * Drives the kana chart window as a user would, with simulated clicks, keys and timer signals, and
 * checks what it shows and plays. Before each test a fresh window is built on a recording sound
 * player, a counting beeper and a scripted list of drill numbers, so a test can choose the kana
 * asked and read back the clips played. The tests first cover layout, texts and fonts, then the
 * label flash and the overlays, then the two drills with their counters, pauses and options.
 * Overlay controls come into being when their overlay is first opened, so a test opens it before
 * looking inside. The last test swaps in a real clip player and checks only that the window stays
 * responsive.
 */
#include "kana/clips/clips.h"
#include "kana/rules/kana_drill.h"
#include "kana/rules/kana_table.h"
#include "kana/tests/open_overlays.h"
#include "kana/windows/chart_window.h"
#include "kana/windows/em_line_label.h"

#include "common/sound/audio_output.h"
#include "common/sound/clip_player.h"
#include "common/testing/glyph_coverage.h"
#include "common/testing/named_child.h"
#include "common/testing/recording_sound_player.h"
#include "common/widgets/controls.h"
#include "kana/windows/clickable_label.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using pelomi::ClickableLabel;
using pelomi::KanaDrill;
using pelomi::Script;

// Lets a Script travel in a QVariant, which is how addColumn and QFETCH carry the test data below.
// The macro specialises a template at global scope, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Script)

namespace {

// The three colours a label or counter is expected to show: red while a label flashes or a counter
// is late, black or blue as a label's own colour at rest.
const QColor red(255, 0, 0);
const QColor black(0, 0, 0);
const QColor blue(0, 0, 255);

// Reads the text colour from the palette, so the checks notice a flash or a late counter only as
// long as the widgets change their colour through WindowText and not through a style sheet.
QColor colourOf(const QWidget *w) { return w->palette().color(QPalette::WindowText); }

} // namespace

// Qt Test runs the private slots as tests on one object of this class, with init before and
// cleanup after each test and each data row. Slots ending in _data supply the rows for the slot of
// the same name. Members outlive a test, so whatever a test changes has to be set again in init.
class ChartWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before window_, which holds a pointer to it: members are destroyed in reverse
    // order, so the window goes first.
    orv::RecordingSoundPlayer player_;
    int beeps_ = 0;
    // The drill numbers that the drills ask, in turn and over again, both drills drawing
    // from the one list.
    QList<int> draws_;
    // Total draws made by both drills, reset before the window is built. Building the window draws
    // nothing; opening a drill takes one number and each right answer takes one more. With draws_
    // {5, 9, 20}, the first drill opened asks 5, the second asks 9, and whichever is answered
    // right next gets 20.
    qsizetype drawn_ = 0;
    std::unique_ptr<pelomi::ChartWindow> window_;

    // Looks a control up by object name below the window. Panels and the two counter timers exist
    // from the start, but what stands inside an overlay exists only once it has been opened, so
    // call this after the opening click. Name a type when more than plain widget properties are
    // needed.
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return &orv::named<T>(*window_, name);
    }
    ClickableLabel *label(const QString &name) const { return find<ClickableLabel>(name); }
    QWidget *panel(const QString &name) const { return find(name); }

    // The drill controls of one script.
    QString kanaLabelName(Script s) const
    {
        return s == Script::Hiragana ? "Label270" : "Label417";
    }
    QString counterName(Script s) const { return s == Script::Hiragana ? "Label344" : "Label416"; }
    QTimer *timer(Script s) const
    {
        return find<QTimer>(s == Script::Hiragana ? "Timer1" : "Timer2");
    }
    QWidget *kanaLabel(Script s) const { return find(kanaLabelName(s)); }
    pelomi::EmLineLabel *counter(Script s) const
    {
        return find<pelomi::EmLineLabel>(counterName(s));
    }
    // The cast is unchecked: it relies on both kana labels being QLabels. In the listening drill
    // this text is a question mark, not the kana asked.
    QString shownKana(Script s) const { return static_cast<QLabel *>(kanaLabel(s))->text(); }
    // The drill number of the kana on show, by its text; 0 while none shows.
    int shownNumber(Script s) const
    {
        // Compares the shown text with each table entry in the given script and takes the first
        // match. A hidden kana in the listening drill matches no entry and so also gives 0, which
        // is why that test asks the drill itself for its current number.
        for (const auto &entry : pelomi::kanaTable()) {
            if (pelomi::kanaText(entry, s) == shownKana(s)) {
                return entry.number;
            }
        }
        return 0;
    }
    // Finds an answer by its tag, which is the drill number of its kana. Both drills use the same
    // tags, so the search is kept to the group box of the given script. Gives null when no label
    // has the tag, or fails in the lookup if the drill was never opened.
    ClickableLabel *answer(Script s, int tag) const
    {
        QWidget *box = find(s == Script::Hiragana ? "GroupBox14" : "GroupBox16");
        for (ClickableLabel *l : box->findChildren<ClickableLabel *>()) {
            if (l->tag() == tag) {
                return l;
            }
        }
        return nullptr;
    }
    // Clicks the real button, so each call also makes the drill draw a number and set its counter
    // to 0, even if it had been open before.
    void openDrill(Script s)
    {
        QTest::mouseClick(find(s == Script::Hiragana ? "Button3" : "Button4"), Qt::LeftButton);
    }
    void openEveryOverlay() { pelomi::testing::openEveryOverlay(window_.get()); }
    // One second of the drill's counter, as its window timer gives it.
    void tick(Script s) { QVERIFY(QMetaObject::invokeMethod(timer(s), "timeout")); }

private slots:
    void init()
    {
        // One test object serves the whole run, so clips, beeps and draws left by the test before
        // are cleared here. Audio output is switched on again because the wrong answer test turns
        // it off for some rows.
        player_.clear();
        player_.setAudioOutput(true);
        beeps_ = 0;
        draws_ = {1};
        drawn_ = 0;
        // The function reads draws_ through this on each call, so a test may assign a new list
        // after the window is built and the next draw uses it. The list must not be empty, since
        // its size is the divisor. With {12, 40}, draws 0, 1 and 2 give 12, 40 and 12.
        window_ = std::make_unique<pelomi::ChartWindow>(
            &player_, [this] { return draws_.at(drawn_++ % draws_.size()); });
        window_->setBeeper([this] { ++beeps_; });
        window_->show();
        // Positions, focus and mouse events are dependable only when the window is really on
        // screen, so the tests start from an exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() { window_.reset(); }

    void theWindow()
    {
        QCOMPARE(window_->objectName(), QStringLiteral("TForm1"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Pelomi （ Orvalle 1 ）"));
        // Minimum and maximum equal the size, so the user can't resize the window; the fixed
        // coordinates checked below rest on that.
        QCOMPARE(window_->size(), QSize(858, 465));
        QCOMPARE(window_->minimumSize(), QSize(858, 465));
        QCOMPARE(window_->maximumSize(), QSize(858, 465));
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(panel("Panel1")->isVisible());
        for (const char *name : {"Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7"}) {
            QVERIFY2(!panel(name)->isVisible(), name);
        }
        // The drills' counters run from the start, on timers of the window.
        for (Script s : {Script::Hiragana, Script::Katakana}) {
            // The timers belong to the window and not to the overlays, so they exist and run
            // before a drill is opened and go on after it is closed.
            QCOMPARE(timer(s)->parent(), window_.get());
            QCOMPARE(timer(s)->interval(), 1000);
            QVERIFY(timer(s)->isActive());
        }
    }

    void controlsStandWhereDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        // The control's name doubles as the name of the row, so a failure tells at once which
        // control moved. Geometry is relative to the named parent: Button9 at (326, 400) in
        // GroupBox9, itself at (8, 8) in Panel4, stands at (334, 408) in the panel.
        const auto row = [](const char *name, const char *parent, QRect r, const char *caption) {
            QTest::newRow(name) << name << parent << r << QString::fromUtf8(caption);
        };
        row("Panel1", "TForm1", {8, 8, 841, 449}, "");
        row("GroupBox3", "Panel1", {8, 8, 201, 289}, "平假名（清音）");
        row("GroupBox4", "Panel1", {8, 304, 201, 137}, "平假名（浊音和半浊音）");
        row("GroupBox7", "Panel1", {216, 8, 193, 345}, "知识点说明");
        row("Button1", "Panel1", {216, 360, 193, 25}, "特殊读音");
        row("Button3", "Panel1", {216, 388, 193, 25}, "平假名练习");
        row("Button5", "Panel1", {216, 416, 193, 25}, "一些平假名单词 （附读音）");
        row("Shape1", "Panel1", {418, -2, 4, 451}, "");
        row("GroupBox5", "Panel1", {432, 8, 201, 289}, "片假名（清音）");
        row("GroupBox6", "Panel1", {432, 304, 201, 137}, "片假名（浊音和半浊音）");
        row("GroupBox8", "Panel1", {640, 8, 193, 345}, "知识点说明");
        row("Button2", "Panel1", {640, 360, 193, 25}, "特殊读音");
        row("Button4", "Panel1", {640, 388, 193, 25}, "片假名练习");
        row("Button6", "Panel1", {640, 416, 193, 25}, "一些片假名单词 （附读音）");
        row("Label161", "GroupBox7", {8, 16, 177, 225}, "");
        row("Label266", "GroupBox7", {8, 246, 73, 13}, "多种读音：");
        row("Label267", "GroupBox7", {11, 268, 69, 68}, "ふ");
        row("Label268", "GroupBox7", {92, 265, 75, 14}, "ぱぴぷぺぽ");
        row("Label273", "GroupBox7", {92, 284, 75, 14}, "かきくけこ");
        row("Label269", "GroupBox7", {92, 303, 75, 14}, "がぎぐげご");
        row("Label278", "GroupBox7", {92, 322, 75, 14}, "らりるれろ");
        row("Label162", "GroupBox8", {8, 16, 177, 169}, "");
        row("GroupBox11", "Panel2", {8, 8, 137, 401}, "平假名（拗音）");
        row("GroupBox1", "Panel2", {152, 8, 257, 401}, "其他情况与例子");
        row("Button7", "Panel2", {344, 416, 67, 25}, "返 回");
        row("GroupBox12", "Panel3", {8, 8, 137, 401}, "片假名（拗音）");
        row("GroupBox2", "Panel3", {152, 8, 260, 401}, "其他情况与例子");
        row("Label190", "GroupBox2", {8, 16, 241, 105}, "");
        row("Button8", "Panel3", {344, 416, 67, 25}, "返 回");
        row("GroupBox9", "Panel4", {8, 8, 401, 433}, "一些平假名单词");
        row("Button9", "GroupBox9", {326, 400, 67, 25}, "返 回");
        row("GroupBox10", "Panel5", {8, 8, 404, 433}, "一些片假名单词");
        row("Button10", "GroupBox10", {326, 400, 67, 25}, "返 回");
        row("GroupBox13", "Panel6", {8, 8, 193, 217}, "");
        row("Label270", "GroupBox13", {8, 16, 177, 193}, "");
        row("GroupBox15", "Panel6", {8, 232, 193, 209}, "");
        row("Label344", "GroupBox15", {0, 16, 193, 185}, "0");
        row("GroupBox14", "Panel6", {208, 8, 201, 433}, "请选择正确的读音");
        row("Button11", "GroupBox14", {126, 400, 67, 25}, "返 回");
        row("GroupBox18", "Panel7", {8, 8, 193, 217}, "");
        row("Label417", "GroupBox18", {8, 16, 177, 193}, "");
        row("GroupBox17", "Panel7", {8, 232, 193, 209}, "");
        row("Label416", "GroupBox17", {0, 16, 193, 185}, "0");
        row("GroupBox16", "Panel7", {208, 8, 201, 433}, "请选择正确的读音");
        row("Button13", "GroupBox16", {126, 400, 67, 25}, "返 回");
        row("hiraganaContractedKYA", "GroupBox11", {12, 21, 34, 16}, "きゃ");
        row("katakanaContractedPYO", "GroupBox12", {90, 373, 34, 16}, "ピョ");
        row("exampleKOODEXINNGU", "GroupBox2", {8, 136, 241, 19}, "コーディング（编码）");
        row("exampleHUXOOKASU", "GroupBox2", {8, 344, 241, 19}, "フォーカス（焦点）");
    }

    void controlsStandWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        // Many rows name controls inside overlays, which are made on first opening; without this
        // the lookup would not find them.
        openEveryOverlay();
        QWidget *w = find(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), geometry);
        // What a caption means depends on the type. Buttons and group boxes must match it exactly,
        // so an empty caption there demands an empty text. For a label an empty caption only skips
        // the text check, as for the long notes. Other widgets, such as Shape1, are checked by
        // parent and geometry alone.
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            QCOMPARE(button->text(), caption);
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            QCOMPARE(box->title(), caption);
        } else if (auto *l = qobject_cast<QLabel *>(w); l && !caption.isEmpty()) {
            QCOMPARE(l->text(), caption);
        }
    }

    // Nothing in a group box touches its frame: every pixel of the frame is as an empty box of
    // the same size and title, in the same place, draws it (the first rows of the charts, the
    // answers' "A I U E O" and the first lines of the notes and lessons once stood on it). ctest
    // runs this again with the screen scaled 1.5 and 2 times.
    void nothingTouchesAGroupBoxFrame()
    {
        openEveryOverlay();
        QStringList touched;
        // The list is taken before the empty twins are made below, so the twins, which share the
        // same parents, are not tested themselves.
        const QList<QGroupBox *> boxes = window_->findChildren<QGroupBox *>();
        QVERIFY(boxes.size() >= 18);
        for (QGroupBox *box : boxes) {
            // Two empty boxes beside it, one with its title in red: the frame is what both
            // draw alike beside the ground.
            auto emptyBox = [box](const QColor &titleColour) {
                // The twin gets the same parent, title and geometry, so style and palette reach it
                // the same way. It is deleted when the lambda returns, after its picture is taken,
                // and so doesn't stay in the window.
                std::unique_ptr<QGroupBox> empty(
                    orv::makeGroupBox(box->parentWidget(), {}, box->title(), box->geometry()));
                empty->hide();
                // A box under an open overlay is drawn disabled; its twins are too.
                empty->setEnabled(box->isEnabled());
                if (titleColour.isValid()) {
                    QPalette palette = empty->palette();
                    palette.setColor(QPalette::WindowText, titleColour);
                    empty->setPalette(palette);
                }
                return empty->grab().toImage();
            };
            // The first twin keeps the default title colour and the second has a red title. Title
            // pixels differ between the two pictures, which is how they are told apart from the
            // frame. The local name red hides the file's colour of that name inside this loop.
            const QImage bare = emptyBox({});
            const QImage red = emptyBox(Qt::red);
            const QImage drawn = box->grab().toImage();
            QCOMPARE(drawn.size(), bare.size());
            // The middle of an empty box holds neither frame nor title, so its colour stands for
            // the background.
            const QRgb ground = bare.pixel(bare.width() / 2, bare.height() / 2);
            int frame = 0;
            int covered = 0;
            for (int y = 0; y < bare.height(); ++y) {
                for (int x = 0; x < bare.width(); ++x) {
                    // A pixel belongs to the frame if it differs from the background and is the
                    // same in both twins. It counts as covered when the real box, drawn with its
                    // children, shows something else there. Title pixels fail the second
                    // condition, so the title can't be mistaken for the frame or for something
                    // lying on it.
                    if (bare.pixel(x, y) != ground && bare.pixel(x, y) == red.pixel(x, y)) {
                        ++frame;
                        covered += drawn.pixel(x, y) != bare.pixel(x, y);
                    }
                }
            }
            // Guards against a test that passes because it found no frame to compare. A box of 201
            // by 289 must yield more than 3 * 490 = 1470 pixels at normal scale, while a single
            // line around it would give only about 980.
            QVERIFY2(frame > 3 * (bare.width() + bare.height()), qPrintable(box->objectName()));
            if (covered) {
                touched << QStringLiteral("%1: %2 of the frame's %3 pixels covered")
                               .arg(box->objectName())
                               .arg(covered)
                               .arg(frame);
            }
        }
        QVERIFY2(touched.isEmpty(), qPrintable(touched.join(u'\n')));
    }

    // Goes through the kana table and finds both chart labels by prefix plus clip name. The two
    // labels of an entry must differ in script only: hint, tooltip, size, font and position within
    // their group boxes are the same.
    void chartsShowBothScriptsWithOneClip()
    {
        for (const auto &entry : pelomi::kanaTable()) {
            const QString clip = QString::fromLatin1(entry.clip);
            ClickableLabel *h = label("hiraganaChart" + clip);
            ClickableLabel *k = label("katakanaChart" + clip);
            QVERIFY(h && k);
            QCOMPARE(h->text(), pelomi::kanaText(entry, Script::Hiragana));
            QCOMPARE(k->text(), pelomi::kanaText(entry, Script::Katakana));
            for (ClickableLabel *l : {h, k}) {
                QCOMPARE(l->hint(), clip);
                QCOMPARE(l->toolTip(), clip);
                QCOMPARE(l->size(), QSize(21, 19));
                QCOMPARE(l->font().pixelSize(), 19);
                QVERIFY(l->font().bold());
                QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
            }
            QCOMPARE(h->pos(), k->pos()); // same cell of the two charts
        }
        // The loop compares the charts only with each other, so both could be wrong in the same
        // way. These fixed parents and positions tie them to their places.
        QCOMPARE(label("hiraganaChartKA")->parentWidget()->objectName(), "GroupBox3");
        QCOMPARE(label("katakanaChartGA")->parentWidget()->objectName(), "GroupBox6");
        QCOMPARE(label("hiraganaChartNN")->pos(), QPoint(8, 256));
        QCOMPARE(label("katakanaChartWO")->pos(), QPoint(168, 232));
        QCOMPARE(label("hiraganaChartPO")->pos(), QPoint(168, 112));
    }

    void labelsAndTheirHandlers()
    {
        openEveryOverlay();
        const auto all = window_->findChildren<ClickableLabel *>();
        // The total counts labels in the overlays too, so it holds only after they were opened.
        // The two answer grids give 2 * 71 = 142, which leaves 408 - 142 = 266 labels elsewhere. A
        // label added or removed on purpose needs these numbers changed with it.
        QCOMPARE(all.size(), 408);
        int answers = 0;
        for (const char *box : {"GroupBox14", "GroupBox16"}) {
            const auto grid = find(box)->findChildren<ClickableLabel *>();
            QCOMPARE(grid.size(), 71);
            answers += int(grid.size());
            for (ClickableLabel *l : grid) {
                QCOMPARE(l->text(), l->hint());
                QCOMPARE(l->toolTip(), l->text());
                // Ties the tag to the text: looking the tag up in the kana table must give the
                // clip written on the label. The drill tests rely on this when they pick an answer
                // by its number.
                QCOMPARE(QString::fromLatin1(pelomi::kanaEntry(l->tag()).clip), l->hint());
                QCOMPARE(l->size(), QSize(25, 21));
                QCOMPARE(l->font().pixelSize(), 16);
            }
        }
        QCOMPARE(all.size() - answers, 266);
        for (ClickableLabel *l : all) {
            QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(!l->hint().isEmpty());
        }
        // The kana asked must not carry a tooltip, unlike the answers, where text, hint and
        // tooltip agree.
        QVERIFY(kanaLabel(Script::Hiragana)->toolTip().isEmpty());
        QVERIFY(find("Label161")->toolTip().isEmpty());
        QCOMPARE(find("Label266")->toolTip(),
                 QStringLiteral("由于日本也有方言等原因，有些假名最好多记几种读音。"));
    }

    void clickPlaysTheLabelsClip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("text");
        // The first value only names the row. An empty opener means the label stands on the main
        // panel; otherwise it is the button that opens the overlay holding the label.
        const auto row = [](const char *tag, const char *name, const char *opener, const char *clip,
                            const char *text) {
            QTest::newRow(tag) << name << opener << clip << QString::fromUtf8(text);
        };
        row("あ", "hiraganaChartA", "", "A", "あ");
        row("ア", "katakanaChartA", "", "A", "ア");
        row("ぢ", "hiraganaChartDI", "", "DI", "ぢ");
        row("ヲ", "katakanaChartWO", "", "WO", "ヲ");
        row("large ふ", "Label267", "", "HUFU", "ふ");
        row("ぱぴぷぺぽ", "Label268", "", "BBAPA", "ぱぴぷぺぽ");
        row("かきくけこ", "Label273", "", "GGAKA", "かきくけこ");
        row("がぎぐげご", "Label269", "", "GANGA", "がぎぐげご");
        row("らりるれろ", "Label278", "", "LARA", "らりるれろ");
        row("しゃ", "hiraganaContractedSYA", "Button1", "SYA", "しゃ");
        row("ヂョ", "katakanaContractedDYO", "Button2", "DYO", "ヂョ");
        row("おかあさん", "Label181", "Button1", "OKAASANN", "おかあさん");
        row("にっぽん", "Label187", "Button1", "NIXTUPONN", "にっぽん");
        row("きって", "Label188", "Button1", "KIXTUTE", "きって");
        row("フィールド", "exampleHUXIIRUDO", "Button2", "HUXIIRUDO", "フィールド（字段）");
        row("べんり", "wordBENNRI", "Button5", "BENNRI", "べんり（便利）：方便");
        row("コントロールパネル", "wordKONNTOROORUPANERU", "Button6", "KONNTOROORUPANERU",
            "コントロールパネル：控制面板");
    }

    // Opens the overlay if the row names one, checks that the label can be seen, then clicks it.
    // The whole list of clips is compared, so a second clip, or one set off by the opening button,
    // fails as well.
    void clickPlaysTheLabelsClip()
    {
        QFETCH(QString, name);
        QFETCH(QString, opener);
        QFETCH(QString, clip);
        QFETCH(QString, text);
        if (!opener.isEmpty()) {
            QTest::mouseClick(find(opener), Qt::LeftButton);
        }
        ClickableLabel *l = label(name);
        QVERIFY(l && l->isVisible());
        QCOMPARE(l->text(), text);
        QCOMPARE(l->toolTip(), clip);
        QTest::mouseClick(l, Qt::LeftButton);
        QCOMPARE(player_.played(), QStringList{clip});
    }

    void pressFlashesAndReleaseRestores_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releasedOver");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("plays");
        // The rows show that a flash and a clip are separate things: each press flashes, whatever
        // the button and wherever it ends, but a clip plays only for the left button released over
        // the label. Black and blue labels are both used so that restoring one fixed colour would
        // fail.
        QTest::newRow("left click, black label")
            << "hiraganaChartKA" << Qt::LeftButton << true << black << true;
        QTest::newRow("left click, blue label")
            << "Label268" << Qt::LeftButton << true << blue << true;
        QTest::newRow("left, released outside")
            << "hiraganaChartKA" << Qt::LeftButton << false << black << false;
        QTest::newRow("left, blue, released outside")
            << "Label267" << Qt::LeftButton << false << blue << false;
        QTest::newRow("right button")
            << "katakanaChartKA" << Qt::RightButton << true << black << false;
        QTest::newRow("middle button, blue")
            << "Label278" << Qt::MiddleButton << true << blue << false;
    }

    void pressFlashesAndReleaseRestores()
    {
        QFETCH(QString, name);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, releasedOver);
        QFETCH(QColor, colour);
        QFETCH(bool, plays);
        ClickableLabel *l = label(name);
        QCOMPARE(colourOf(l), colour);
        QTest::mousePress(l, button, {}, QPoint(3, 3));
        QCOMPARE(colourOf(l), red);
        // (4, 4) lies within the label, even a chart label of 21 by 19, while (-60, 200) lies well
        // outside. The moment of release doesn't end the flash, so the colour is checked once
        // right away and then waited for.
        QTest::mouseRelease(l, button, {}, releasedOver ? QPoint(4, 4) : QPoint(-60, 200));
        QCOMPARE(colourOf(l), red); // still red right after the release
        QTRY_COMPARE(colourOf(l), colour);
        QCOMPARE(player_.played().size(), plays ? 1 : 0);
    }

    // Pressed, and the window minimised or left before the release (which then goes to
    // another window): the flash ends as after a release, and nothing is played or answered.
    void flashEndsWhenThePressEndsWithoutRelease_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("window minimised") << "minimise";
        QTest::newRow("another window activated") << "activate other";
    }

    void flashEndsWhenThePressEndsWithoutRelease()
    {
        QFETCH(QString, ending);
        // With 40 next in the list, a press wrongly taken as an answer would lead to another kana,
        // and a wrongly judged one to a tone or a beep. The checks at the end look for each of
        // these.
        draws_ = {12, 40};
        openDrill(Script::Hiragana);
        ClickableLabel *l = answer(Script::Hiragana, 12);
        const QColor own = colourOf(l);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Sent to the native window and not to the label, so that Qt itself delivers the press and
        // keeps track of the held button, as in real use. The label's centre is therefore mapped
        // to window coordinates.
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {},
                          l->mapTo(window_.get(), l->rect().center()));
        QCOMPARE(colourOf(l), red);
        // Declared outside the branch so that the other window stays open and active until the
        // colour checks are done.
        QWidget other;
        if (ending == "minimise") {
            window_->showMinimized();
        } else {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        QCOMPARE(colourOf(l), red); // until the flash's time is up
        QTRY_COMPARE(colourOf(l), own);
        QVERIFY(player_.played().isEmpty());
        QCOMPARE(beeps_, 0);
        QCOMPARE(shownNumber(Script::Hiragana), 12);
    }

    // Presses two labels again while they are still red. A label that took its present colour as
    // its own on the second press would remember red and stay red, and one shared memory for both
    // labels would mix black with blue.
    void fastPressesRestoreEachLabelsOwnColour()
    {
        ClickableLabel *chart = label("hiraganaChartKA");
        ClickableLabel *fu = label("Label267");
        QTest::mouseClick(chart, Qt::LeftButton);
        QTest::mouseClick(fu, Qt::LeftButton); // before the chart label is restored
        QTest::mouseClick(fu, Qt::LeftButton); // and again before fu is restored
        QTest::mouseClick(chart, Qt::LeftButton);
        QCOMPARE(colourOf(chart), red);
        QCOMPARE(colourOf(fu), red);
        QTRY_COMPARE(colourOf(chart), black);
        QTRY_COMPARE(colourOf(fu), blue);
        // Gives timers left over from the earlier presses time to fire, then checks that none of
        // them changed a colour once it was restored.
        QTest::qWait(200);
        QCOMPARE(colourOf(chart), black);
        QCOMPARE(colourOf(fu), blue);
        QCOMPARE(player_.played(), QStringList({"KA", "HUFU", "HUFU", "KA"}));
    }

    void overlaysOpenOverTheirHalfAndClose_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("back");
        const auto row = [](const char *tag, const char *opener, const char *overlay, QPoint at,
                            const char *back) {
            QTest::newRow(tag) << opener << overlay << at << back;
        };
        // Overlays are 420 wide. The left one covers x 8 to 427 and the right one 429 to 848,
        // where the main panel, 841 wide from x 8, ends too. They never overlap, so one of each
        // side can be open together.
        const QPoint left(8, 8);
        const QPoint right(429, 8);
        row("hiragana readings", "Button1", "Panel2", left, "Button7");
        row("katakana readings", "Button2", "Panel3", right, "Button8");
        row("hiragana drill", "Button3", "Panel6", left, "Button11");
        row("katakana drill", "Button4", "Panel7", right, "Button13");
        row("hiragana words", "Button5", "Panel4", left, "Button9");
        row("katakana words", "Button6", "Panel5", right, "Button10");
    }

    // Follows an overlay through its life: empty before the first opening, filled and shown by its
    // button, hidden by its back button, and shown again with the same widget objects. The last
    // comparison is by pointer, so rebuilding equal controls would fail.
    void overlaysOpenOverTheirHalfAndClose()
    {
        QFETCH(QString, opener);
        QFETCH(QString, overlay);
        QFETCH(QPoint, at);
        QFETCH(QString, back);
        QWidget *p = panel(overlay);
        // Its controls are made when it is first opened, and shown with it.
        QVERIFY(p->findChildren<QWidget *>().isEmpty());
        QTest::mouseClick(find(opener), Qt::LeftButton);
        QVERIFY(p->isVisible());
        QCOMPARE(p->geometry(), QRect(at, QSize(420, 449)));
        const auto controls = p->findChildren<QWidget *>();
        QVERIFY(controls.size() > 3);
        for (const QWidget *control : controls) {
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        }
        // It covers its half of the main panel, buttons included.
        QWidget *openerButton = find(opener);
        // Maps the button's centre to the window and asks which widget is on top there. It must
        // belong to the overlay, or the opener could still be clicked through it.
        const QPoint buttonCentre =
            openerButton->mapTo(window_.get(), openerButton->rect().center());
        QVERIFY(p->isAncestorOf(window_->childAt(buttonCentre)));
        QTest::mouseClick(find(back), Qt::LeftButton);
        QVERIFY(!p->isVisible());
        QCOMPARE(p->pos(), at);
        // Opened again, it shows the same controls.
        QTest::mouseClick(find(opener), Qt::LeftButton);
        QVERIFY(p->isVisible());
        QCOMPARE(p->findChildren<QWidget *>(), controls);
    }

    // Most faces are drawn without falling back to other fonts: every character on the window
    // and its panels must have a glyph in the font of the control that draws it.
    void everyTextHasItsGlyphs()
    {
        openEveryOverlay();
        // In the face pelomi carries, not an installed font that happens to have the glyphs.
        const orv::GlyphCoverage coverage = orv::glyphCoverage(
            window_->findChildren<QWidget *>(), [](const QWidget &w) { return w.objectName(); });
        // Makes sure that the scan really met the texts; with nothing scanned, the list of missing
        // glyphs would be empty too.
        QVERIFY(coverage.texts > 400);
        QVERIFY2(coverage.missing.isEmpty(), qPrintable(coverage.missing.join(u'\n')));
    }

    // Opens the left overlay, then shows that a katakana chart label is still the topmost widget
    // at its place and still plays. After the right overlay is opened as well, labels in both must
    // play, in the order clicked.
    void theOtherHalfStaysInUse()
    {
        QTest::mouseClick(find("Button1"), Qt::LeftButton);
        ClickableLabel *ka = label("katakanaChartKA");
        QCOMPARE(window_->childAt(ka->mapTo(window_.get(), QPoint(5, 5))), ka);
        QTest::mouseClick(ka, Qt::LeftButton);
        QCOMPARE(player_.played(), QStringList{"KA"});
        QTest::mouseClick(find("Button6"), Qt::LeftButton);
        QVERIFY(panel("Panel2")->isVisible());
        QVERIFY(panel("Panel5")->isVisible());
        QTest::mouseClick(label("hiraganaContractedKYA"), Qt::LeftButton);
        QTest::mouseClick(label("wordGEEMU"), Qt::LeftButton);
        QCOMPARE(player_.played(), QStringList({"KA", "KYA", "GEEMU"}));
    }

    void lessonWordsStandOnTheirWords()
    {
        QTest::mouseClick(find("Button1"), Qt::LeftButton);
        // The paragraph leaves gaps in its text, and the clickable words are separate labels laid
        // over those gaps. Both are children of the same group box, so the gap, given relative to
        // the paragraph, only has to be moved by the paragraph's position.
        auto *paragraph = find<pelomi::EmLineLabel>("Label189");
        QWidget *box = find("GroupBox1");
        QVERIFY(paragraph->textHeight() <= paragraph->height());
        QList<QRect> taken;
        for (int i = 0; i < 8; ++i) {
            ClickableLabel *word = label(QStringLiteral("Label%1").arg(181 + i));
            QCOMPARE(word->geometry(), paragraph->reservedRect(i).translated(paragraph->pos()));
            QVERIFY(paragraph->geometry().contains(word->geometry()));
            // Each word is compared with those placed before it, which covers each pair once. The
            // childAt check further down then makes sure that a click in the middle of a word
            // reaches the word and not the paragraph.
            for (const QRect &other : taken) {
                QVERIFY(!other.intersects(word->geometry()));
            }
            taken << word->geometry();
            QCOMPARE(box->childAt(word->geometry().center()), word);
            QCOMPARE(colourOf(word), blue);
        }
        // The words that the paragraph holds are read where they stand.
        const QString text = paragraph->text();
        // Stops at Label186: only the first six words are required to occur in the paragraph's own
        // text.
        for (int i = 0; i < 6; ++i) {
            ClickableLabel *word = label(QStringLiteral("Label%1").arg(181 + i));
            QVERIFY(text.contains(word->text()));
        }
        // Elsewhere the paragraph is plain text.
        QTest::mouseClick(box, Qt::LeftButton, {}, paragraph->geometry().topLeft() + QPoint(3, 3));
        QVERIFY(player_.played().isEmpty());
    }

    void paragraphsFitTheirLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("hiragana note") << "Label161";
        QTest::newRow("katakana note") << "Label162";
        QTest::newRow("hiragana lesson") << "Label189";
        QTest::newRow("katakana lesson") << "Label190";
    }

    void paragraphsFitTheirLabels()
    {
        QFETCH(QString, name);
        openEveryOverlay();
        auto *paragraph = find<pelomi::EmLineLabel>(name);
        QVERIFY(paragraph->wordWrap());
        // Compares the height the wrapped text needs with the height of the label; text that needs
        // more would be cut off. The number of lines is printed on failure, as it shows how the
        // font has wrapped the text.
        QVERIFY2(paragraph->textHeight() <= paragraph->height(),
                 qPrintable(QString::number(paragraph->lineCount())));
    }

    void counterColours_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QColor>("colour");
        for (Script s : {Script::Hiragana, Script::Katakana}) {
            const char *name = s == Script::Hiragana ? "hiragana" : "katakana";
            // The counter turns red at the ninth second. 8 and 9 stand on the two sides of that
            // limit, 1 shows the start, and 30 shows that red stays.
            QTest::addRow("%s 1", name) << s << 1 << black;
            QTest::addRow("%s 8", name) << s << 8 << black;
            QTest::addRow("%s 9", name) << s << 9 << red;
            QTest::addRow("%s 30", name) << s << 30 << red;
        }
    }

    void counterColours()
    {
        QFETCH(Script, script);
        QFETCH(int, ticks);
        QFETCH(QColor, colour);
        openDrill(script);
        // The window's own timer would add a second now and then and spoil the exact count. Ticks
        // sent by hand still arrive, because emitting the signal doesn't need a running timer.
        timer(script)->stop(); // only the ticks given here
        QCOMPARE(counter(script)->text(), QStringLiteral("0"));
        for (int i = 0; i < ticks; ++i) {
            tick(script);
        }
        QCOMPARE(counter(script)->text(), QString::number(ticks));
        QCOMPARE(colourOf(counter(script)), colour);
    }

    // Reads the seconds from the drill, as the counter label doesn't exist until the overlay is
    // opened. Three ticks of the katakana timer reach only the katakana drill, and opening it
    // starts again from 0 with the first number drawn, 12.
    void countersRunBeforeTheDrillsOpen()
    {
        draws_ = {12};
        for (int i = 0; i < 3; ++i) {
            tick(Script::Katakana);
        }
        QCOMPARE(window_->drill(Script::Katakana).seconds(), 3);
        QCOMPARE(window_->drill(Script::Hiragana).seconds(), 0);
        openDrill(Script::Katakana);
        QCOMPARE(counter(Script::Katakana)->text(), QStringLiteral("0"));
        QCOMPARE(shownKana(Script::Katakana), QStringLiteral("ケ"));
    }

    // No test is named bothScripts, so Qt Test doesn't run this by itself; another data slot calls
    // it to get one row per script.
    void bothScripts_data()
    {
        QTest::addColumn<Script>("script");
        QTest::newRow("hiragana") << Script::Hiragana;
        QTest::newRow("katakana") << Script::Katakana;
    }

    // The tones go through the player, which a learner hears; the system bell, silent on most
    // desktops, only where the player has no audio output.
    void wrongAnswerSoundsAndChangesNothing_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("audioOutput");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<int>("beeps");
        const QStringList tones = {QLatin1String(pelomi::wrongAnswerClip)};
        // With audio output a wrong answer plays one tone clip and no beep. Without it nothing is
        // played and the beeper is called three times instead. The two ways must not both sound,
        // so each row fixes both results.
        QTest::newRow("hiragana") << Script::Hiragana << true << tones << 0;
        QTest::newRow("katakana") << Script::Katakana << true << tones << 0;
        QTest::newRow("hiragana, no audio output")
            << Script::Hiragana << false << QStringList() << 3;
        QTest::newRow("katakana, no audio output")
            << Script::Katakana << false << QStringList() << 3;
    }

    void wrongAnswerSoundsAndChangesNothing()
    {
        QFETCH(Script, script);
        QFETCH(bool, audioOutput);
        QFETCH(QStringList, played);
        QFETCH(int, beeps);
        player_.setAudioOutput(audioOutput);
        // As 12 is the only number, a new question would show the same kana again. The counter
        // still standing at 9 is what proves that no new question was asked.
        draws_ = {12};
        openDrill(script);
        for (int i = 0; i < 9; ++i) {
            tick(script);
        }
        const QString kana = shownKana(script);
        QTest::mouseClick(answer(script, 13), Qt::LeftButton);
        QCOMPARE(player_.played(), played);
        QCOMPARE(beeps_, beeps);
        // Waits a little longer than the pause that follows a right answer, so that a change of
        // kana started by mistake would have happened by now.
        QTest::qWait(KanaDrill::pauseMs + 50);
        QCOMPARE(shownNumber(script), 12);
        QCOMPARE(shownKana(script), kana);
        QCOMPARE(counter(script)->text(), QStringLiteral("9"));
        QCOMPARE(colourOf(counter(script)), red);
        QVERIFY(timer(script)->isActive());
        tick(script);
        QCOMPARE(counter(script)->text(), QStringLiteral("10"));
    }

    void rightAnswerPlaysAndAsksAgain_data() { bothScripts_data(); }

    void rightAnswerPlaysAndAsksAgain()
    {
        QFETCH(Script, script);
        // 12 is asked first and 40 after the right answer. Two different numbers are needed to see
        // that the drill moved on.
        draws_ = {12, 40};
        openDrill(script);
        QCOMPARE(shownNumber(script), 12);
        QCOMPARE(shownKana(script), pelomi::kanaText(pelomi::kanaEntry(12), script));
        for (int i = 0; i < 10; ++i) {
            tick(script);
        }
        QTest::mouseClick(answer(script, 12), Qt::LeftButton);
        QCOMPARE(player_.played(), QStringList{"KE"});
        QCOMPARE(beeps_, 0);
        // A right answer stops the counter for the pause and leaves the old kana in place. The
        // timer starts again together with the next kana, which is why its state can be waited for
        // below as the sign that the pause is over.
        QVERIFY(!timer(script)->isActive());
        // Black at once, with its number, until the next kana.
        QCOMPARE(colourOf(counter(script)), black);
        QCOMPARE(counter(script)->text(), QStringLiteral("10"));
        QCOMPARE(shownNumber(script), 12);
        QTRY_VERIFY(timer(script)->isActive()); // the next item has started
        QCOMPARE(counter(script)->text(), QStringLiteral("0"));
        QCOMPARE(colourOf(counter(script)), black);
        QCOMPARE(shownNumber(script), 40);
        QCOMPARE(shownKana(script), pelomi::kanaText(pelomi::kanaEntry(40), script));
        QCOMPARE(player_.played().size(), 1);
    }

    void sameAnswerPlaysTheSameClipInBothDrills()
    {
        // One number for both drills, so they ask the same entry in two scripts. Two equal clips
        // in the record show that each drill judged its own answer and that neither drowned out
        // the other.
        draws_ = {29};
        openDrill(Script::Hiragana);
        openDrill(Script::Katakana);
        QCOMPARE(shownKana(Script::Hiragana), QStringLiteral("ぢ"));
        QCOMPARE(shownKana(Script::Katakana), QStringLiteral("ヂ"));
        QTest::mouseClick(answer(Script::Hiragana, 29), Qt::LeftButton);
        QTest::mouseClick(answer(Script::Katakana, 29), Qt::LeftButton);
        QCOMPARE(player_.played(), QStringList({"DI", "DI"}));
        QCOMPARE(beeps_, 0);
    }

    void drillsAreIndependent()
    {
        // The order of opening decides who gets what: hiragana takes 5, katakana 9, and 20 goes to
        // hiragana after its right answer. Opening them the other way round would swap the first
        // two.
        draws_ = {5, 9, 20};
        openDrill(Script::Hiragana);
        openDrill(Script::Katakana);
        QVERIFY(panel("Panel6")->isVisible() && panel("Panel7")->isVisible());
        for (int i = 0; i < 4; ++i) {
            tick(Script::Katakana);
        }
        QTest::mouseClick(answer(Script::Hiragana, 5), Qt::LeftButton);
        // Falls in the pause after the right answer, so it must count for nothing. The record at
        // the end holds only the clip for 5 and the tone for the wrong katakana answer, with no
        // tone for this click.
        QTest::mouseClick(answer(Script::Hiragana, 1), Qt::LeftButton);
        QTRY_VERIFY(timer(Script::Hiragana)->isActive());
        QCOMPARE(shownNumber(Script::Hiragana), 20);
        QCOMPARE(shownNumber(Script::Katakana), 9);
        QCOMPARE(counter(Script::Katakana)->text(), QStringLiteral("4"));
        QVERIFY(timer(Script::Katakana)->isActive());
        // A wrong katakana answer leaves the hiragana drill alone.
        tick(Script::Hiragana);
        QTest::mouseClick(answer(Script::Katakana, 10), Qt::LeftButton);
        QCOMPARE(shownNumber(Script::Hiragana), 20);
        QCOMPARE(counter(Script::Hiragana)->text(), QStringLiteral("1"));
        QCOMPARE(player_.played(), QStringList({"O", pelomi::wrongAnswerClip}));
    }

    void reopeningAsksAfresh()
    {
        draws_ = {5, 30};
        openDrill(Script::Hiragana);
        for (int i = 0; i < 12; ++i) {
            tick(Script::Hiragana);
        }
        QCOMPARE(colourOf(counter(Script::Hiragana)), red);
        QTest::mouseClick(find("Button11"), Qt::LeftButton);
        QVERIFY(!panel("Panel6")->isVisible());
        // Closing hides the overlay but doesn't pause the drill. Opening it again draws the next
        // number, here 30, and puts the counter back to 0 and black, so the time spent hidden
        // doesn't count.
        QVERIFY(timer(Script::Hiragana)->isActive()); // runs on unseen
        openDrill(Script::Hiragana);
        QCOMPARE(shownNumber(Script::Hiragana), 30);
        QCOMPARE(counter(Script::Hiragana)->text(), QStringLiteral("0"));
        QCOMPARE(colourOf(counter(Script::Hiragana)), black);
    }

    // Before the next kana is shown, a click answers nothing: not the kana answered, nor the
    // next one, which the learner has not seen.
    void answerBeforeTheNextKanaAnswersNothing_data()
    {
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("clicked");
        QTest::newRow("the same answer, the same kana next") << 12 << 12;
        QTest::newRow("the same answer, another kana next") << 40 << 12;
        QTest::newRow("the next kana's answer") << 40 << 40;
        QTest::newRow("another answer") << 40 << 1;
    }

    void answerBeforeTheNextKanaAnswersNothing()
    {
        QFETCH(int, next);
        QFETCH(int, clicked);
        // The third number is the trap. If the click made during the pause were accepted, the
        // drill would draw again and end on 1. This matters most when next is 12 too, since the
        // first two questions then look the same.
        draws_ = {12, next, 1};
        openDrill(Script::Hiragana);
        QTest::mouseClick(answer(Script::Hiragana, 12), Qt::LeftButton);
        QTest::mouseClick(answer(Script::Hiragana, clicked), Qt::LeftButton);
        // The count of draws tells when the next kana has come, even in the row where it looks
        // like the one before: one draw for the opening and one for the right answer.
        QTRY_VERIFY(drawn_ == 2);
        QCOMPARE(shownNumber(Script::Hiragana), next);
        // Waits through another full pause, in case the early click had been put off and not
        // dropped.
        QTest::qWait(KanaDrill::pauseMs + 50);
        QCOMPARE(shownNumber(Script::Hiragana), next);
        QCOMPARE(player_.played(), QStringList{"KE"});
        QCOMPARE(beeps_, 0);
    }

    // A double click (or a faster series) on a label is one click: one clip in the charts, one
    // answer in the drills, where a second would be judged against a kana not yet seen.
    void doubleClickIsOneClick_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<int>("shown");
        // A shown value of 0 means that no drill is involved and no kana is checked. The drill
        // rows expect 40, the second number, and one clip.
        QTest::newRow("chart") << ""
                               << "hiraganaChartA" << QStringList{"A"} << 0;
        QTest::newRow("hiragana drill") << "Button3"
                                        << "answer1KE" << QStringList{"KE"} << 40;
        QTest::newRow("katakana drill") << "Button4"
                                        << "answer2KE" << QStringList{"KE"} << 40;
    }

    void doubleClickIsOneClick()
    {
        QFETCH(QString, opener);
        QFETCH(QString, name);
        QFETCH(QStringList, played);
        QFETCH(int, shown);
        // The first click answers 12 and brings 40. A second answer taken from the same double
        // click would either sound as wrong or move the drill on to 1.
        draws_ = {12, 40, 1};
        if (!opener.isEmpty()) {
            QTest::mouseClick(find(opener), Qt::LeftButton);
        }
        ClickableLabel *l = label(name);
        QVERIFY(l && l->isVisible());
        const QColor own = colourOf(l);
        // Through the window system, which makes the second press a double click.
        QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {},
                           l->mapTo(window_.get(), l->rect().center()));
        // Long enough for the pause to end and the next kana to appear, so the check sees the
        // final state and not the moment between the clicks.
        QTest::qWait(KanaDrill::pauseMs + 50);
        QCOMPARE(player_.played(), played);
        QCOMPARE(beeps_, 0);
        if (shown) {
            QCOMPARE(shownNumber(opener == "Button3" ? Script::Hiragana : Script::Katakana), shown);
        }
        QTRY_COMPARE(colourOf(l), own); // the flash of both presses has ended
    }

    void drillOptionsFromTheKanaBox_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("hiragana, right click") << Script::Hiragana << false;
        QTest::newRow("katakana, Menu key") << Script::Katakana << true;
    }

    void drillOptionsFromTheKanaBox()
    {
        QFETCH(Script, script);
        QFETCH(bool, byKey);
        // Setting the focus on the kana works only in an active window, so the test waits for that
        // before it goes on.
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        openDrill(script);
        QWidget *kana = kanaLabel(script);
        const QString box = script == Script::Hiragana ? "GroupBox13" : "GroupBox18";
        QVERIFY(find(box)->toolTip().isEmpty()); // nothing chosen: as designed
        if (byKey) {
            kana->setFocus(Qt::TabFocusReason);
            // The menu can be asked for by mouse or by keyboard, and the event says which. It
            // lives on the stack because sendEvent delivers it at once and doesn't take ownership.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(20, 20),
                                      kana->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(kana, &menuKey);
        } else {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                    kana->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(kana, &click);
        }
        QMenu *menu = nullptr;
        // Looks for the menu again on each try, as it may not exist yet at the first. The menu has
        // to open without blocking: the test closes it itself further down, which it could not do
        // if the event above returned only after the menu was closed.
        QTRY_VERIFY((menu = window_->findChild<QMenu *>(box + "Menu")) && menu->isVisible());
        const auto items = menu->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("听音练习"));
        QCOMPARE(items[1]->text(), QStringLiteral("答错的假名多练几次"));
        for (QAction *item : items) {
            QVERIFY(item->isCheckable() && !item->isChecked()); // off at the start
        }
        // Switches on the second option only. The box's tooltip, empty until then, now shows the
        // score, which starts at 0 right and 0 wrong.
        items[1]->trigger();
        menu->close();
        QVERIFY(window_->drill(script).isRevisiting());
        QCOMPARE(find(box)->toolTip(), QStringLiteral("本次答对 0 次，答错 0 次"));
    }

    void listeningDrill()
    {
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Two numbers whose clips differ, so the record tells which of the two was played: 6 gives
        // KA and 8 gives KI.
        draws_ = {6, 8}; // か, then き
        openDrill(Script::Hiragana);
        QCOMPARE(shownKana(Script::Hiragana), QStringLiteral("か"));
        QVERIFY(player_.played().isEmpty());
        // The action is reached by name and triggered directly, without opening the menu; it is
        // there as soon as the drill is open.
        auto *listening = find<QAction>("listeningAction");
        listening->trigger();
        // Hidden and played at once; a click in its box or Space on it plays it again.
        QCOMPARE(shownKana(Script::Hiragana), QStringLiteral("？"));
        QCOMPARE(player_.played(), QStringList{"KA"});
        // The mouse passes through the kana to its box, which is where a click lands.
        QVERIFY(kanaLabel(Script::Hiragana)->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTest::mouseClick(find("GroupBox13"), Qt::LeftButton, {}, QPoint(90, 100));
        // (4, 212) is inside the box, which is 193 by 217, but outside the kana label, which ends
        // at y 209. So the whole box replays the clip, not just the part behind the kana. With the
        // first playing and the Space key that makes four times KA.
        QTest::mouseClick(find("GroupBox13"), Qt::LeftButton, {}, QPoint(4, 212));
        kanaLabel(Script::Hiragana)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(kanaLabel(Script::Hiragana), Qt::Key_Space);
        QCOMPARE(player_.played(), QStringList({"KA", "KA", "KA", "KA"}));
        // Starts the record afresh, so the list below holds only the tone for the wrong answer and
        // the clip for the right one.
        player_.clear();
        // Answered as before: wrong keeps it hidden, right shows and plays it.
        QTest::mouseClick(answer(Script::Hiragana, 8), Qt::LeftButton);
        QCOMPARE(shownKana(Script::Hiragana), QStringLiteral("？"));
        QTest::mouseClick(answer(Script::Hiragana, 6), Qt::LeftButton);
        QCOMPARE(shownKana(Script::Hiragana), QStringLiteral("か"));
        QCOMPARE(player_.played(), QStringList({"WRONG", "KA"}));
        QCOMPARE(find("GroupBox13")->toolTip(), QStringLiteral("本次答对 1 次，答错 1 次"));
        // The next kana is asked by ear.
        QTRY_COMPARE(window_->drill(Script::Hiragana).current(), 8);
        // The text is a question mark again and can't tell which kana is asked. The wait just
        // before therefore reads the number from the drill, and the last clip played confirms it.
        QCOMPARE(shownKana(Script::Hiragana), QStringLiteral("？"));
        QCOMPARE(player_.played().last(), QStringLiteral("KI"));
        // Turned off, the kana shows again and the other drill was never touched.
        listening->trigger();
        QCOMPARE(shownKana(Script::Hiragana), QStringLiteral("き"));
        QVERIFY(!window_->drill(Script::Katakana).isListening());
    }

    void theRealPlayerKeepsUpWithoutSound()
    {
        // No sound server, as on build machines: silent, and no hang or crash.
        qputenv("PULSE_SERVER", "unix:/nonexistent/orvalle-test");
        // Made after the environment is changed, because the audio output could otherwise look for
        // a sound server before the setting is in place. It is local to this test and destroyed
        // when the test returns, before cleanup runs.
        const auto sound =
            orv::ClipPlayer::forClips({pelomi::clipDirectory(), pelomi::signalDirectory()},
                                      orv::makeAudioOutput(QStringLiteral("pelomi test")));
        // Replaces the window made by init, which is destroyed by this assignment. No list of
        // draws is passed, so the drills of this window use the default.
        window_ = std::make_unique<pelomi::ChartWindow>(sound.get());
        window_->show();
        const auto labels = window_->findChildren<ClickableLabel *>();
        for (int round = 0; round < 3; ++round) {
            // Takes every seventh label on the main panel, as the overlays are still closed and
            // empty. The quick clicks ask for new clips while earlier ones may still be under way.
            for (int i = 0; i < labels.size(); i += 7) {
                QTest::mouseClick(labels[i], Qt::LeftButton);
            }
            QCoreApplication::processEvents();
        }
        // Time for the last flashes to end; a label still red afterwards would mean that the
        // player had held up the window's timers.
        QTest::qWait(300);
        for (ClickableLabel *l : labels) {
            QVERIFY(colourOf(l) != red);
        }
        window_.reset(); // before the player it uses
    }
};

// Supplies main with a QApplication and runs the slots of the class. They are found through the
// class's meta-object, whose code is generated by moc and included below because the class is
// defined in a source file and not in a header.
QTEST_MAIN(ChartWindowTest)
#include "chart_window_test.moc"
