// The word lines are drawn in one face each, without falling back to another font: every
// character of every built-in word must have a glyph in the faces that draw it.
#include "fonts.h"
#include "gbk_text.h"
#include "word_banks.h"

#include <QFontMetrics>
#include <QTest>

using namespace tangora;
using orv::fonts::Face;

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
        const QFontMetrics metrics(orv::fonts::pixelFont(Face(face), 24));
        QStringList missing;
        for (const BankFacts &facts : bankTable()) {
            for (const BankEntry &e : bankEntries(facts.bank)) {
                for (std::string_view field : {e.headword, e.reading, e.meaning}) {
                    const QString text = orv::fromGbk(field);
                    for (const char32_t c : text.toUcs4()) {
                        if (c > 0x20 && !metrics.inFontUcs4(c)) {
                            missing.append(QStringLiteral("U+%1 in %2")
                                               .arg(uint(c), 4, 16, QLatin1Char('0'))
                                               .arg(text));
                        }
                    }
                }
            }
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.mid(0, 20).join(u'\n')));
    }
};

QTEST_MAIN(GlyphsTest)
#include "glyphs_test.moc"
