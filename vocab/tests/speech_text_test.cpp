// What tangora hands the speech engine for an entry, and the phonemes a kana reading is said as,
// against which the engine's reading of the written form is checked.
#include "vocab/speech/speech_text.h"

#include <QTest>

using namespace tangora;

// Table-driven checks of the pure text functions behind speech: kana to phonemes, the comparison
// of two phoneme lists, the choice of an entry's two forms, and the filtering of text for the
// engine. Qt Test runs each test slot once per row of the slot with the same name plus _data, so a
// column's name and type must agree with its QFETCH. No engine runs and no state passes between
// rows or slots.
class SpeechTextTest : public QObject {
    Q_OBJECT
private slots:
    void kanaBecomeEnginePhonemes_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("phonemes");
        QTest::newRow("plain") << "あう"
                               << "a u";
        QTest::newRow("katakana as hiragana") << "アウ"
                                              << "a u";
        QTest::newRow("rows with own consonants") << "しちつふ"
                                                  << "sh i ch i ts u f u";
        // ぢ and づ share the sounds of じ and ず, so はなぢ ends in "j i" and つづく gives "ts u z u k u".
        QTest::newRow("voiced ぢ づ as じ ず") << "はなぢ つづく"
                                               << "h a n a j i ts u z u k u";
        QTest::newRow("を said o") << "をわ"
                                   << "o w a";
        // A kana with a small ゃ, ゅ or ょ gives one consonant and one vowel: きゃ is "ky a", while しゅ
        // and ちょ keep plain "sh" and "ch".
        QTest::newRow("contracted") << "きゃく しゅ ちょ にゅ りょ ぎゃ びょ ぴゅ みゃ ひょ"
                                    << "ky a k u sh u ch o ny u ry o gy a by o py u my a hy o";
        QTest::newRow("じゃ stays j") << "じゃま"
                                      << "j a m a";
        // The small っ is a phoneme of its own, "cl", before the consonant it doubles. The capital
        // N of ん keeps it apart from the "n" that begins な.
        QTest::newRow("small tsu and ん") << "きって さんぽ"
                                          << "k i cl t e s a N p o";
        // The mark repeats the vowel before it: パー is "p a a", and ティー is "t i i" because the
        // small ィ has already replaced the vowel of テ.
        QTest::newRow("long vowel mark") << "パーティー"
                                         << "p a a t i i";
        QTest::newRow("small vowels") << "ファイル ウィ ウェ ウォ シェ ジェ チェ ディ ツァ"
                                      << "f a i r u w i w e w o sh e j e ch e d i ts a";
        QTest::newRow("テュ デュ フュ") << "テュ デュ フュ"
                                        << "ty u dy u fy u";
        QTest::newRow("ヴ") << "ヴァイオリン"
                            << "v a i o r i N";
    }
    void kanaBecomeEnginePhonemes()
    {
        QFETCH(QString, kana);
        QFETCH(QString, phonemes);
        // Spaces in a row only separate its examples for the reader; they go first, since the
        // whole cell is converted as one reading.
        const auto said = kanaPhonemes(QString(kana).remove(u' '));
        // A failed QVERIFY returns from the slot, so the result is not dereferenced when there is
        // none.
        QVERIFY(said);
        QCOMPARE(said->join(u' '), phonemes);
    }

    // Text that is not a kana reading gives no phonemes rather than wrong ones.
    void onlyKanaHavePhonemes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("kanji") << "会う";
        QTest::newRow("tilde") << "お～";
        // One letter that is not kana rejects the whole text, although シャツ alone could be
        // converted.
        QTest::newRow("latin") << "Ｔシャツ";
        // There is no vowel before the mark to repeat.
        QTest::newRow("long mark first") << "ーあ";
    }
    void onlyKanaHavePhonemes()
    {
        QFETCH(QString, text);
        QVERIFY(!kanaPhonemes(text));
    }

    void comparisonIgnoresWhatIsNotHeard_data()
    {
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("spelt");
        QTest::addColumn<bool>("same");
        QTest::newRow("pauses") << QStringList{"sil", "a", "u", "sil"} << QStringList{"a", "u"}
                                << true;
        // A capital vowel is the devoiced form and compares equal to the small letter.
        QTest::newRow("devoiced vowel")
            << QStringList{"k", "I", "t", "a"} << QStringList{"k", "i", "t", "a"} << true;
        QTest::newRow("おう said as long o") << QStringList{"k", "o", "o", "k", "o", "o"}
                                             << QStringList{"k", "o", "u", "k", "o", "u"} << true;
        QTest::newRow("えい said as long e")
            << QStringList{"s", "e", "e"} << QStringList{"s", "e", "i"} << true;
        QTest::newRow("側 read かわ, not がわ")
            << QStringList{"k", "a", "w", "a"} << QStringList{"g", "a", "w", "a"} << false;
        // Vowel length still counts: folding おう into a long o must not also shorten "a a" to "a".
        QTest::newRow("a vowel more") << QStringList{"o", "b", "a", "a", "s", "a", "N"}
                                      << QStringList{"o", "b", "a", "s", "a", "N"} << false;
        QTest::newRow("あい is not ああ")
            << QStringList{"a", "a"} << QStringList{"a", "i"} << false;
    }
    void comparisonIgnoresWhatIsNotHeard()
    {
        QFETCH(QStringList, said);
        QFETCH(QStringList, spelt);
        QFETCH(bool, same);
        // Both sides go through the same folding, and the equality is compared with a flag so that
        // rows can also demand a difference.
        QCOMPARE(comparablePhonemes(said) == comparablePhonemes(spelt), same);
    }

    // は and へ may be said as the particles they grew out of; nothing else may differ.
    void particleKanaMaySoundAsParticles_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("same");
        QTest::newRow("は as wa") << "もしくは"
                                  << "m o sh i k u w a" << true;
        QTest::newRow("は as ha") << "はは"
                                  << "h a h a" << true;
        // Each は is judged by itself, so the first may be "h a" and the second "w a".
        QTest::newRow("one は of two") << "はは"
                                       << "h a w a" << true;
        QTest::newRow("へ as e") << "へ"
                                 << "e" << true;
        QTest::newRow("わ is not は") << "かわ"
                                      << "k a h a" << false;
        // The allowance depends on the kana as written, so it is lost if katakana is turned into
        // hiragana before this check.
        QTest::newRow("katakana ハ stays ha") << "ハ"
                                              << "w a" << false;
        QTest::newRow("other sounds still count") << "もしくは"
                                                  << "m o sh i k u g a" << false;
    }
    void particleKanaMaySoundAsParticles()
    {
        QFETCH(QString, kana);
        QFETCH(QString, said);
        QFETCH(bool, same);
        QCOMPARE(saysReading(said.split(u' '), kana), same);
    }

    void entriesGiveTheirTwoForms_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("kanaFirst");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("kana");
        QTest::newRow("level bank") << "会う"
                                    << "あう" << false << "会う"
                                    << "あう";
        // An empty written form means there is nothing to say but the kana.
        QTest::newRow("kana-only word") << "あそこ"
                                        << "あそこ" << false << ""
                                        << "あそこ";
        // With kanaFirst the two fields swap roles: the headword holds the kana and the reading
        // holds the written form.
        QTest::newRow("supplement") << "あいじょう"
                                    << "愛情" << true << "愛情"
                                    << "あいじょう";
        QTest::newRow("supplement, no written form") << "おい"
                                                     << "" << true << ""
                                                     << "おい";
        QTest::newRow("supplement, kana twice") << "おい"
                                                << "おい" << true << ""
                                                << "おい";
        // Once the tilde is dropped the headword is only お, which is kana, so no written form
        // remains.
        QTest::newRow("tilde left out") << "お～"
                                        << "お～" << false << ""
                                        << "お";
        QTest::newRow("tilde in both") << "～位"
                                       << "～い" << false << "位"
                                       << "い";
        // Filtering leaves nothing of ×, so the written form is empty and バツ is what can be
        // spoken.
        QTest::newRow("symbol only") << "×"
                                     << "バツ" << false << ""
                                     << "バツ";
        QTest::newRow("latin letters") << "Ｇパン"
                                       << "ジーパン" << false << "Ｇパン"
                                       << "ジーパン";
    }
    void entriesGiveTheirTwoForms()
    {
        QFETCH(QString, headword);
        QFETCH(QString, reading);
        QFETCH(bool, kanaFirst);
        QFETCH(QString, written);
        QFETCH(QString, kana);
        const SpokenWord word = spokenWord(headword, reading, kanaFirst);
        QCOMPARE(word.written, written);
        QCOMPARE(word.kana, kana);
    }

    // Outside input to a command: nothing that could end its line, start an option or name a
    // symbol the engine would read out.
    void speakableTextKeepsOnlyWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("newline and tab") << "あ\nい\tう\r"
                                         << "あいう";
        // Hyphens and spaces go but letters stay, so the result cannot begin with a hyphen and be
        // taken as an option.
        QTest::newRow("option-like") << "-x --help"
                                     << "xhelp";
        QTest::newRow("punctuation") << "（お）茶・～…、。「」!?"
                                     << "お茶";
        // The length of 4 is given because the text holds a NUL, at which a search for the end
        // would stop.
        QTest::newRow("nul and controls") << QString::fromUtf16(u"あ\u0000\u0007い", 4) << "あい";
        // 々 repeats the kanji before it, so dropping it as a symbol would change the word.
        QTest::newRow("iteration mark") << "人々"
                                        << "人々";
        // Longer text is cut to its first 48 characters.
        QTest::newRow("long") << QString(100, u'あ') << QString(48, u'あ');
    }
    void speakableTextKeepsOnlyWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(speakableText(text), kept);
    }
};

// This main creates no application object, so a test added here cannot rely on an event loop or
// widgets.
QTEST_APPLESS_MAIN(SpeechTextTest)
#include "speech_text_test.moc"
