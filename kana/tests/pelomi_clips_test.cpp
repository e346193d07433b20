/*
 * Holds the built-in sound files and the labels of the window against one list of clip names,
 * allClipNames(). The files must match the list in both directions and decode to the format
 * pelomi::clipFormat. The labels are collected after every overlay has been opened once, and their
 * hints must make up the same set of names.
 */
#include "common/sound/clip_index.h"
#include "common/sound/pcm_clip.h"
#include "common/testing/recording_sound_player.h"
#include "kana/clips/clips.h"
#include "kana/tests/open_overlays.h"
#include "kana/windows/chart_window.h"
#include "kana/windows/clickable_label.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// Every clip the program needs, by where it is used.
QStringList allClipNames()
{
    // The literals of a group are joined by the compiler, so a line that is continued must end in
    // a blank or two names would run together. Names are parted by exactly one blank, as split()
    // would turn a second one into an empty name.
    const char *groups[] = {
        // the two charts
        "A I U E O KA KI KU KE KO SA SI SU SE SO TA TI TU TE TO NA NI NU NE NO HA HI HU HE HO "
        "MA MI MU ME MO YA YU YO RA RI RU RE RO WA WO NN GA GI GU GE GO ZA ZI ZU ZE ZO DA DI DU "
        "DE DO BA BI BU BE BO PA PI PU PE PO",
        // contracted syllables
        "KYA KYU KYO SYA SYU SYO TYA TYU TYO NYA NYU NYO HYA HYU HYO MYA MYU MYO RYA RYU RYO "
        "GYA GYU GYO JYA JYU JYO DYA DYU DYO BYA BYU BYO PYA PYU PYO",
        // the lessons
        "OKAASANN TIISAI TUUYAKU SENNSEI KOUENN KEEKI NIXTUPONN KIXTUTE KOODEXINNGU HUXIIRUDO "
        "INNTAHUXEESU UXEDEXINNGU HUXOOKASU",
        // the word lists
        "BENNRI DAIKONN GOGO HIXTUSI IKENN ISYA JYOUZU KYOU MURI NIHONNGO WATASI TAIHENN "
        "DAIJYOUBU TIZU TOUKYOU UE SINNJYUKU PUROGURAMU SUTAATO AKUSESARI SISUTEMUTUURU HUXAIRU "
        "UXIZAADO NEXTUTOWAAKU GEEMU SUTAATOAXTUPU MAIKONNPYUUTA MAINEXTUTOWAAKU MAIDOKYUMENNTO "
        "KAMERA SUKYANA KIIBOODO SISUTEMUHUXORUDA KONNTOROORUPANERU",
        // the several readings of the hiragana note box
        "HUFU BBAPA GGAKA GANGA LARA",
    };
    QStringList names;
    for (const char *group : groups) {
        names += QString::fromLatin1(group).split(QLatin1Char(' '));
    }
    return names;
}

} // namespace

class PelomiClipsTest : public QObject {
    Q_OBJECT

private:
    // A built-in PCM WAVE file in the format whose stream pelomi opens ahead of the first click.
    static void checkWave(const QString &path)
    {
        QVERIFY2(!path.isEmpty(), "no built-in clip of that name");
        // A path that starts with a colon lies in Qt's resources, so a file found on disk does not
        // pass.
        QVERIFY(path.startsWith(QLatin1Char(':')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<orv::PcmClip> clip = orv::decodeWave(file.readAll());
        QVERIFY2(clip, "not a PCM WAVE file a player takes");
        QVERIFY2(!clip->samples.isEmpty(), "no samples");
        // The format is compared after toSigned16(), so the samples in the file itself may be
        // stored differently.
        QVERIFY(orv::toSigned16(*clip).format == pelomi::clipFormat);
    }

private slots:
    void everyClipIsABuiltInWave_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : allClipNames()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void everyClipIsABuiltInWave()
    {
        QFETCH(QString, name);
        checkWave(orv::findClip({pelomi::clipDirectory()}, name.toLower()));
    }

    // The tones of a wrong answer are built in beside the clips, not among them.
    void wrongAnswerTonesAreABuiltInWave()
    {
        const QString clip = QLatin1String(pelomi::wrongAnswerClip);
        checkWave(orv::findClip({pelomi::signalDirectory()}, clip));
        // Kept apart, since noOtherClipsAreBuiltIn() would fail over an extra name in the clip
        // directory.
        QVERIFY(orv::findClip({pelomi::clipDirectory()}, clip).isEmpty());
    }

    void noOtherClipsAreBuiltIn()
    {
        const QStringList files = QDir(pelomi::clipDirectory()).entryList(QDir::Files);
        // The size is checked besides the names because the sets below merge duplicates: two files
        // KA and ka would both become KA.
        QCOMPARE(files.size(), 159); // none twice under names that differ in case
        QStringList names;
        for (const QString &file : files) {
            names << QFileInfo(file).completeBaseName().toUpper();
        }
        const QStringList expected = allClipNames();
        QCOMPARE(QSet<QString>(names.begin(), names.end()),
                 QSet<QString>(expected.begin(), expected.end()));
    }

    void everyLabelNamesAClipAndEveryClipHasALabel()
    {
        // Declared before the window, which is given a pointer to it, and so destroyed after it.
        orv::RecordingSoundPlayer player;
        pelomi::ChartWindow window(&player);
        pelomi::testing::openEveryOverlay(&window);
        QSet<QString> hinted;
        const auto labels = window.findChildren<pelomi::ClickableLabel *>();
        // findChildren() also returns the labels of overlays closed again. There are more labels
        // than clips because several labels can share one clip.
        QCOMPARE(labels.size(), 408);
        for (const pelomi::ClickableLabel *label : labels) {
            // The hints are upper case, as the comparison below demands, while
            // everyClipIsABuiltInWave() looks names up in lower case; both spellings have to find
            // the file.
            QVERIFY2(!orv::findClip({pelomi::clipDirectory()}, label->hint()).isEmpty(),
                     qPrintable(label->objectName() + QLatin1String(": ") + label->hint()));
            hinted.insert(label->hint());
        }
        const QStringList expected = allClipNames();
        QCOMPARE(hinted, QSet<QString>(expected.begin(), expected.end()));
    }
};

QTEST_MAIN(PelomiClipsTest)
#include "pelomi_clips_test.moc"
