// Every text is drawn in one face, without falling back to another font: every character of
// every built-in word, and of every window, must have a glyph in the face that draws it, and
// that face must be the cut tangora carries, not an installed font that happens to have it.
#include "vocab/tests/shell_fixture.h"

#include "common/testing/glyph_coverage.h"
#include "common/text/gbk_text.h"
#include "common/widgets/fonts.h"
#include "common/widgets/message_box.h"
#include "common/widgets/qt_translations.h"
#include "vocab/banks/banks_data.h"
#include "vocab/banks/word_banks.h"
#include "vocab/windows/chinese_reader_tip.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_window.h"
#include "vocab/windows/settings_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTableView>
#include <QTest>

using namespace tangora;
using orv::fonts::Face;

namespace {

// The dark pixels of a picture of dark text on a light ground, cut to their bounding box.
QImage inkOf(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            if (qGray(grey.pixel(x, y)) < 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    QImage ink(box.size(), QImage::Format_Mono);
    ink.fill(0);
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            ink.setPixel(x, y, qGray(grey.pixel(box.left() + x, box.top() + y)) < 128);
        }
    }
    return ink;
}

// The runs of columns of a picture that hold ink, left to right: each glyph that stands apart.
QList<QImage> inkRuns(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QList<QImage> runs;
    int start = -1;
    for (int x = 0; x <= grey.width(); ++x) {
        bool inked = false;
        for (int y = 0; x < grey.width() && y < grey.height() && !inked; ++y) {
            inked = qGray(grey.pixel(x, y)) < 128;
        }
        if (inked && start < 0) {
            start = x;
        } else if (!inked && start >= 0) {
            runs.append(inkOf(picture.copy(start, 0, x - start, picture.height())));
            start = -1;
        }
    }
    return runs;
}

// How many pixels two ink pictures, laid over each other at their top left, do not share.
int inkDifference(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < std::max(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::max(a.width(), b.width()); ++x) {
            const bool inA = a.valid(x, y) && a.pixelIndex(x, y);
            const bool inB = b.valid(x, y) && b.pixelIndex(x, y);
            differing += inA != inB;
        }
    }
    return differing;
}

QImage inkOfGlyph(const QFont &font, const QString &glyph)
{
    QImage picture(3 * font.pixelSize(), 3 * font.pixelSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, glyph);
    painter.end();
    return inkOf(picture);
}

} // namespace

class GlyphsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWordHasItsGlyphs_data()
    {
        QTest::addColumn<int>("face");
        QTest::newRow("Mincho") << int(Face::Mincho); // headwords and readings
        QTest::newRow("Song") << int(Face::Song);     // meanings
    }

    void everyWordHasItsGlyphs()
    {
        QFETCH(int, face);
        const QFont font = orv::fonts::pixelFont(Face(face), 24);
        QStringList missing;
        for (const BankFacts &facts : bankTable()) {
            for (const BankEntry &e : bankEntries(facts.bank)) {
                for (std::string_view field : {e.headword, e.reading, e.meaning}) {
                    const QString text = orv::fromGbk(field);
                    missing += orv::missingGlyphs(font, text, text);
                }
            }
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.mid(0, 20).join(u'\n')));
    }

    // Captions, buttons, group boxes and tooltips of all five windows; the search box is
    // left out: it draws what the learner types, in the installed face.
    void everyWindowTextHasItsGlyphs()
    {
        QApplication::setFont(orv::fonts::windowFont());
        ShellFixture fixture;
        fixture.createShell();
        fixture.enter();
        click(fixture.browse(), "Button2"); // the search window sets its faces when first shown
        Shell &shell = *fixture.shell;
        QStringList missing;
        int texts = 0;
        for (QWidget *window : {static_cast<QWidget *>(&shell.startWindow()),
                                static_cast<QWidget *>(&shell.settingsDialog()),
                                static_cast<QWidget *>(&shell.browseWindow()),
                                static_cast<QWidget *>(&shell.miniBar()),
                                static_cast<QWidget *>(&shell.searchWindow())}) {
            QList<QWidget *> widgets = window->findChildren<QWidget *>();
            widgets.prepend(window);
            widgets.removeIf([](const QWidget *w) { return qobject_cast<const QLineEdit *>(w); });
            const orv::GlyphCoverage coverage = orv::glyphCoverage(
                widgets,
                [window](const QWidget &w) { return window->objectName() + u'/' + w.objectName(); },
                orv::ToolTips::Check);
            texts += coverage.texts;
            missing += coverage.missing;
        }
        QVERIFY(texts > 20);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));

        const QLineEdit &box = find<QLineEdit>(shell.searchWindow(), "BOX");
        QCOMPARE(QFontInfo(box.font()).family(), orv::fonts::typedTextFont().families().first());
    }

    // The notes for Chinese readers and the Chinese spellings, as every tooltip shows them.
    void everyNoteAndSpellingHasItsGlyphs()
    {
        QApplication::setFont(orv::fonts::windowFont());
        QSet<QString> tips;
        for (const BankFacts &facts : bankTable()) {
            for (size_t i = 0; i < bankEntries(facts.bank).size(); ++i) {
                tips << chineseReaderTip(QStringLiteral("1/731"), data::note(facts.bank, i),
                                         data::chineseSpelling(facts.bank, i));
            }
        }
        QVERIFY(tips.size() > 3000);
        QStringList missing;
        for (const QString &tip : tips) {
            missing += orv::missingTipGlyphs(tip, tip);
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.mid(0, 20).join(u'\n')));
    }

    // Qt's own texts, in the system's language (Chinese here, from Qt's translations), and
    // drawn whole: the colour dialog, the message box's button and the search box's menu. The
    // faces cut to the program's own texts do not hold them.
    void qtTextsInTheSystemsLanguage()
    {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        orv::installQtTranslations();
        QApplication::setFont(orv::fonts::windowFont());
        QStringList missing;
        QStringList texts;
        auto check = [&](const QWidget &w, QString text, const QString &where) {
            text = text.section(u'\t', 0, 0).remove(u'&');
            texts << text;
            missing += orv::missingGlyphs(w.font(), text, where);
        };
        auto checkAll = [&](QWidget &top) {
            QList<QWidget *> widgets = top.findChildren<QWidget *>();
            widgets.prepend(&top);
            for (QWidget *w : widgets) {
                if (const auto *label = qobject_cast<const QLabel *>(w)) {
                    check(*w, label->text(), top.objectName());
                } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
                    check(*w, button->text(), top.objectName());
                }
            }
        };

        QString messageButtons;
        QTimer::singleShot(0, qApp, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            checkAll(*box);
            for (QAbstractButton *b : box->buttons()) {
                messageButtons += b->text();
            }
            box->accept();
        });
        orv::MessageBoxService::current().inform(nullptr, QStringLiteral("Tangora 2005"),
                                                 QStringLiteral("请选择词库后再进行操作。"));
        QCOMPARE(messageButtons, QStringLiteral("确定"));

        ShellFixture fixture;
        fixture.createShell();
        fixture.enter();
        SettingsDialog &settings = fixture.shell->settingsDialog();
        settings.show();
        QString colourTitle;
        QTimer::singleShot(0, qApp, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            colourTitle = dialog->windowTitle();
            checkAll(*dialog);
            dialog->reject();
        });
        click(settings, "Button1");
        QCOMPARE(colourTitle, QStringLiteral("选择颜色"));
        settings.hide();

        click(fixture.browse(), "Button2");
        auto &box = find<QLineEdit>(fixture.shell->searchWindow(), "BOX");
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  box.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&box, &request);
        auto *menu = box.findChild<QMenu *>(QStringLiteral("boxMenu"));
        QVERIFY(menu);
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator()) {
                check(*menu, action->text(), QStringLiteral("the search box's menu"));
            }
        }
        menu->close();

        for (const char *chinese : {"基本颜色(B)", "取消", "全选"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(chinese)), qPrintable(texts.join(u' ')));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    // Japanese in Japanese glyph forms, Chinese in Chinese ones, as drawn: the headword, the
    // reading and what the learner types Japanese, meanings Chinese; in the search grid per
    // column and in the bar per part of its one line. 直 tells them apart: the entry 直 / ちょく
    // with the meaning 直, each drawn 直 is held against the Japanese and the Chinese face.
    void eachTextInItsOwnForms()
    {
        QApplication::setFont(orv::fonts::windowFont());
        const QByteArray zhi = *orv::toGbkStrict(QStringLiteral("直"));
        const QByteArray choku = *orv::toGbkStrict(QStringLiteral("ちょく"));
        const std::string_view word(zhi.constData(), size_t(zhi.size()));
        const std::vector<BankEntry> bank = {
            {word, std::string_view(choku.constData(), size_t(choku.size())), word}};
        ShellFixture fixture;
        fixture.createShell([&bank](Bank) { return std::span<const BankEntry>(bank); });
        fixture.enter();
        Shell &shell = *fixture.shell;
        click(fixture.browse(), "BTNNEXT"); // writes the bar's line

        struct Drawn {
            QString where;
            QImage ink;
            QFont japanese;
            QFont chinese;
            bool isJapanese;
        };
        QList<Drawn> drawn;
        const QString glyph = QStringLiteral("直");
        auto addLine = [&](const char *name, const QFont &japanese, const QFont &chinese,
                           bool isJapanese) {
            auto &line = find<QLabel>(fixture.browse(), name);
            drawn.append(
                {QLatin1String(name), inkOf(line.grab().toImage()), japanese, chinese, isJapanese});
        };
        const int linePixels = find<QLabel>(fixture.browse(), "JPJM").font().pixelSize();
        const QFont lineJapanese = orv::fonts::pixelFont(Face::Mincho, linePixels);
        const QFont lineChinese = orv::fonts::pixelFont(Face::Song, linePixels);
        addLine("JPJM", lineJapanese, lineChinese, true);
        addLine("CNMEAN", lineJapanese, lineChinese, false);

        const QFont japanese = orv::fonts::pixelFont(Face::Mincho, 16);
        const QFont chinese = orv::fonts::pixelFont(Face::Song, 16);
        click(fixture.browse(), "Button1");
        const QList<QImage> bar = inkRuns(find<QLabel>(shell.miniBar(), "ll").grab().toImage());
        QVERIFY(bar.size() >= 5); // 直, ち, ょ, く, 直
        drawn.append({QStringLiteral("the bar's headword"), bar.first(), japanese, chinese, true});
        drawn.append({QStringLiteral("the bar's meaning"), bar.last(), japanese, chinese, false});
        find<QAction>(shell.miniBar(), "N4").trigger();

        click(fixture.browse(), "Button2");
        SearchWindow &search = shell.searchWindow();
        auto &box = find<QLineEdit>(search, "BOX");
        box.setText(glyph);
        click(search, "Button1");
        auto &grid = find<QTableView>(search, "GRD");
        const QImage cells = grid.viewport()->grab().toImage();
        for (int column : {0, 2}) {
            const QRect cell = grid.visualRect(grid.model()->index(0, column));
            drawn.append({QStringLiteral("the grid's column %1").arg(column),
                          inkOf(cells.copy(cell)), japanese, chinese, column == 0});
        }
        const QFont typed = box.font();
        QFont typedJapanese(QStringLiteral("Noto Sans CJK JP"));
        QFont typedChinese(QStringLiteral("Noto Sans CJK SC"));
        for (QFont *font : {&typedJapanese, &typedChinese}) {
            font->setPixelSize(QFontInfo(typed).pixelSize());
        }
        box.deselect();
        drawn.append({QStringLiteral("the search box"), inkRuns(box.grab().toImage()).value(0),
                      typedJapanese, typedChinese, true});

        QStringList wrong;
        for (const Drawn &d : drawn) {
            const int toJapanese = inkDifference(d.ink, inkOfGlyph(d.japanese, glyph));
            const int toChinese = inkDifference(d.ink, inkOfGlyph(d.chinese, glyph));
            if ((toJapanese < toChinese) != d.isJapanese) {
                wrong << QStringLiteral("%1 drawn in %2 forms (%3 pixels off the Japanese, %4 "
                                        "off the Chinese)")
                             .arg(d.where, d.isJapanese ? u"Chinese" : u"Japanese")
                             .arg(toJapanese)
                             .arg(toChinese);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_MAIN(GlyphsTest)
#include "glyphs_test.moc"
