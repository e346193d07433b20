// Every text is drawn in one face, without falling back to another font: every character of
// every built-in word, and of every window, must have a glyph in the face that draws it, and
// that face must be the cut tangora carries, not an installed font that happens to have it.
#include "shell_fixture.h"

#include "fonts.h"
#include "gbk_text.h"
#include "mini_bar.h"
#include "search_window.h"
#include "settings_dialog.h"
#include "word_banks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using namespace tangora;
using orv::fonts::Face;

namespace {

// The characters of text that the font does not draw itself, or all of them when the font
// resolves to another family than the one it names first.
QStringList missingGlyphs(const QFont &font, const QString &text, const QString &where)
{
    const QString family = QFontInfo(font).family();
    if (family != font.families().value(0)) {
        return {QStringLiteral("%1 is drawn in %2").arg(where, family)};
    }
    const QFontMetrics metrics(font);
    QStringList missing;
    for (const char32_t c : text.toUcs4()) {
        if (c > 0x20 && !metrics.inFontUcs4(c)) {
            missing.append(
                QStringLiteral("U+%1 in %2").arg(uint(c), 4, 16, QLatin1Char('0')).arg(where));
        }
    }
    return missing;
}

} // namespace

class GlyphsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWordHasItsGlyphs_data()
    {
        QTest::addColumn<int>("face");
        QTest::newRow("Mincho") << int(Face::Mincho); // word lines, the bar and the search grid
        QTest::newRow("Song") << int(Face::Song);     // the meaning line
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
                    missing += missingGlyphs(font, text, text);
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
            for (const QWidget *w : widgets) {
                if (qobject_cast<const QLineEdit *>(w)) {
                    continue;
                }
                QString text;
                if (const auto *label = qobject_cast<const QLabel *>(w)) {
                    text = label->text();
                } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
                    text = button->text();
                } else if (const auto *box = qobject_cast<const QGroupBox *>(w)) {
                    text = box->title();
                }
                const QString where = window->objectName() + u'/' + w->objectName();
                texts += !text.isEmpty();
                missing += missingGlyphs(w->font(), text, where);
                missing += missingGlyphs(QToolTip::font(), w->toolTip(), where + u'?');
            }
        }
        QVERIFY(texts > 20);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));

        const QLineEdit &box = find<QLineEdit>(shell.searchWindow(), "BOX");
        QCOMPARE(QFontInfo(box.font()).family(), orv::fonts::typedTextFont().families().first());
    }
};

QTEST_MAIN(GlyphsTest)
#include "glyphs_test.moc"
