// A stand-in for open_jtalk with its command line: reads the text file named last, writes a WAV
// file (-ow) of 0.3 s whose middle 0.1 s sound, and a trace (-ot) whose labels put the phonemes
// of FAKE_JTALK_PHONEMES (blank-separated, default "a") in that middle stretch. FAKE_JTALK_LOG
// names a file to which it appends each text it got. FAKE_JTALK_MODE "fail" exits with 1;
// "miss" writes a trace whose labels all stand at the start, missing the speech.
#include "common/sound/pcm_clip.h"

#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    std::string wav, trace;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-ow") == 0) {
            wav = argv[i + 1];
        } else if (std::strcmp(argv[i], "-ot") == 0) {
            trace = argv[i + 1];
        }
    }
    std::ifstream input(argc > 1 ? argv[argc - 1] : "");
    const std::string text((std::istreambuf_iterator<char>(input)), {});
    if (const char *log = std::getenv("FAKE_JTALK_LOG")) {
        std::ofstream(log, std::ios::app) << text;
    }
    const char *mode = std::getenv("FAKE_JTALK_MODE");
    if (wav.empty() || trace.empty() || text.empty() || (mode && std::string(mode) == "fail")) {
        return 1;
    }

    constexpr int rate = 16000;
    QByteArray samples(rate * 3 / 10 * 2, '\0');
    for (int k = rate / 10; k < rate / 5; ++k) {
        qToLittleEndian(qint16(8000 * std::sin(k * 0.2)), samples.data() + 2 * k);
    }
    orv::writeWaveFile(QString::fromLocal8Bit(wav), {{rate, 1, 2}, samples});

    const char *phonemeList = std::getenv("FAKE_JTALK_PHONEMES");
    std::istringstream words(phonemeList ? phonemeList : "a");
    std::vector<std::string> phonemes{std::istream_iterator<std::string>(words), {}};
    std::ofstream labels(trace);
    labels << "[Text analysis result]\n\n[Output label]\n";
    labels << "0 1000000 xx^xx-sil+x=x/A:xx\n";
    const bool miss = mode && std::string(mode) == "miss";
    const long step = miss ? 0 : 1000000 / long(phonemes.size());
    const long first = miss ? 0 : 1000000;
    for (size_t i = 0; i < phonemes.size(); ++i) {
        labels << first + step * long(i) << ' ' << first + step * long(i + 1) << " x^x-"
               << phonemes[i] << "+x=x/A:xx\n";
    }
    labels << "2000000 3000000 x^x-sil+xx=xx/A:xx\n\n[Global parameter]\n";
    return 0;
}
