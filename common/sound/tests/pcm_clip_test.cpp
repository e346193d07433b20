/*
 * Checks the reading, widening and writing of PCM clips in WAV form against byte strings short
 * enough to follow by hand. The decoding rows get their images from waveImage, which itself calls
 * encodeWave, so a mistake shared by writer and reader could pass there. The encoding rows compare
 * with hex written out in full, then decode that same hex again. Files on disk come last, in a
 * temporary folder.
 */
#include "common/sound/pcm_clip.h"

#include "common/sound/tests/wave_bytes.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using orv::PcmFormat;
using orv::test::waveImage;

Q_DECLARE_METATYPE(PcmFormat)
Q_DECLARE_METATYPE(orv::PcmClip)

class PcmClipTest : public QObject {
    Q_OBJECT

private slots:
    void decodesWhatPlayers_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<PcmFormat>("format");
        QTest::addColumn<QByteArray>("samples");

        const QByteArray eight("\x80\x90\x70\x80", 4);
        // The explicit length keeps the zero bytes: without it the array would end at the first
        // one and be empty. As little-endian pairs these are 4096, -4096, 1 and -1.
        const QByteArray sixteen("\x00\x10\x00\xf0\x01\x00\xff\xff", 8);
        QTest::newRow("8-bit mono, as pelomi's clips")
            << waveImage(1, 22050, 8, eight) << true << PcmFormat{22050, 1, 1} << eight;
        QTest::newRow("16-bit mono, as spoken words")
            << waveImage(1, 48000, 16, sixteen) << true << PcmFormat{48000, 1, 2} << sixteen;
        QTest::newRow("16-bit stereo")
            << waveImage(2, 44100, 16, sixteen) << true << PcmFormat{44100, 2, 2} << sixteen;
        // The three bytes of LIST are followed by a pad byte that its size does not count, so a
        // reader has to step over four to land on fact.
        QTest::newRow("chunks before the data, one of odd length")
            << waveImage(1, 8000, 8, eight, {{"LIST", "abc"}, {"fact", "abcd"}}) << true
            << PcmFormat{8000, 1, 1} << eight;

        QByteArray cut = waveImage(1, 48000, 16, sixteen);
        cut.chop(3); // the data chunk says 8 bytes; 5 are there, two whole frames
        QTest::newRow("data cut short: whole frames")
            << cut << true << PcmFormat{48000, 1, 2} << sixteen.first(4);

        const PcmFormat none;
        QTest::newRow("empty") << QByteArray() << false << none << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("RIFX0000WAVE") << false << none << QByteArray();
        QTest::newRow("compressed")
            << waveImage(1, 8000, 8, eight, {}, 2) << false << none << QByteArray();
        QTest::newRow("24-bit") << waveImage(1, 8000, 24, QByteArray(6, '\0')) << false << none
                                << QByteArray();
        QTest::newRow("no channels")
            << waveImage(0, 8000, 8, eight) << false << none << QByteArray();
        QTest::newRow("rate out of range")
            << waveImage(1, 1000, 8, eight) << false << none << QByteArray();

        QByteArray noFormat = waveImage(1, 8000, 8, eight);
        // The RIFF header takes 12 bytes and the fmt chunk 8 of header and 16 of body, so the data
        // chunk now follows the RIFF header directly.
        noFormat.remove(12, 24); // the fmt chunk
        QTest::newRow("data before any format") << noFormat << false << none << QByteArray();

        QByteArray runaway = waveImage(1, 8000, 8, eight, {{"LIST", "abcd"}});
        // LIST starts at 36 and its little-endian size field at 40, so byte 43 is the highest one:
        // the size goes from 4 to 0x7f000004.
        runaway[43] = '\x7f'; // the LIST chunk's size, now far past the end
        QTest::newRow("a chunk running past the end") << runaway << false << none << QByteArray();
    }

    void decodesWhatPlayers()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, decoded);
        QFETCH(PcmFormat, format);
        QFETCH(QByteArray, samples);
        const std::optional<orv::PcmClip> clip = orv::decodeWave(image);
        QCOMPARE(clip.has_value(), decoded);
        // Refused rows carry an empty format and samples only to fill their columns; these are not
        // compared.
        if (clip) {
            QVERIFY(clip->format == format);
            QCOMPARE(clip->samples, samples);
        }
    }

    void lengthInSeconds()
    {
        // 4000 bytes make 2000 two-byte frames, a quarter of a second at 8000 a second.
        const auto clip = orv::decodeWave(waveImage(1, 8000, 16, QByteArray(8000 * 2 / 4, '\0')));
        QVERIFY(clip);
        QCOMPARE(clip->seconds(), 0.25);
    }

    // Unsigned 8-bit samples become signed 16-bit ones, 128 the silence between; 16-bit clips
    // stay as they are.
    void widensToSigned16()
    {
        const orv::PcmClip eight{{22050, 1, 1}, QByteArray("\x80\x00\xff\x81", 4)};
        const orv::PcmClip wide = orv::toSigned16(eight);
        QVERIFY(wide.format == (PcmFormat{22050, 1, 2}));
        // Each sample s becomes (s - 128) * 256, low byte first: 0x80 gives 0, 0x00 gives -32768,
        // 0xff gives 32512 and 0x81 gives 256.
        QCOMPARE(wide.samples, QByteArray("\x00\x00\x00\x80\x00\x7f\x00\x01", 8));
        QCOMPARE(wide.seconds(), eight.seconds());
        const orv::PcmClip sixteen{{48000, 2, 2}, QByteArray("\x01\x02\x03\x04", 4)};
        QCOMPARE(orv::toSigned16(sixteen).samples, sixteen.samples);
    }

    // The bytes a player reads, field by field: the format chunk's rates and sizes follow from
    // the clip's format, and a data chunk of odd length is padded.
    void encodesTheClip_data()
    {
        QTest::addColumn<orv::PcmClip>("clip");
        QTest::addColumn<QByteArray>("image");
        // The RIFF size 0x28 is 40: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, 3
        // samples and the pad byte. The data size stays 3, without the pad.
        QTest::newRow("8-bit mono, odd length")
            << orv::PcmClip{{22050, 1, 1}, QByteArray("\x80\x81\x82", 3)}
            << QByteArray::fromHex("52494646 28000000 57415645 666d7420 10000000 0100 0100"
                                   "22560000 22560000 0100 0800 64617461 03000000 808182 00");
        // Four bytes a frame at 48000 frames a second make 192000 bytes a second, 00ee0200 in
        // little-endian order.
        QTest::newRow("16-bit stereo")
            << orv::PcmClip{{48000, 2, 2}, QByteArray("\x01\x00\xff\x7f", 4)}
            << QByteArray::fromHex("52494646 28000000 57415645 666d7420 10000000 0100 0200"
                                   "80bb0000 00ee0200 0400 1000 64617461 04000000 0100ff7f");
    }

    void encodesTheClip()
    {
        QFETCH(orv::PcmClip, clip);
        QFETCH(QByteArray, image);
        QCOMPARE(orv::encodeWave(clip), image);
        const std::optional<orv::PcmClip> back = orv::decodeWave(image);
        QVERIFY(back);
        QVERIFY(back->format == clip.format);
        // For the clip of odd length this also shows that the pad byte is not taken for a fourth
        // sample.
        QCOMPARE(back->samples, clip.samples);
    }

    void readsFilesAndRefusesOthers()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wav = dir.filePath(QStringLiteral("a.wav"));
        QVERIFY(orv::writeWaveFile(wav, {{22050, 1, 1}, QByteArray(100, '\x80')}));
        // Shorter than the first, so a file written over but not cut would still hold 144 bytes.
        QVERIFY(orv::writeWaveFile(wav, {{22050, 1, 1}, QByteArray(60, '\x80')}));
        QCOMPARE(QFileInfo(wav).size(), 44 + 60); // replaced, not overwritten in part
        QCOMPARE(orv::readWaveFile(wav)->samples.size(), 60);
        QVERIFY(!orv::writeWaveFile(dir.filePath(QStringLiteral("missing/a.wav")), {}));
        QVERIFY(!orv::readWaveFile(dir.filePath(QStringLiteral("missing.wav"))));
        QVERIFY(!orv::readWaveFile(dir.path())); // a folder
    }
};

QTEST_APPLESS_MAIN(PcmClipTest)
#include "pcm_clip_test.moc"
