#include "sound_helper.h"

#include "effect_sound_player.h"
#include "sound_file.h"
#include "sound_helper_protocol.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace orv {

namespace {

// Standard input, a line at a time, on a thread of its own: blocking reads are what every
// platform offers for a pipe.
class LineReader : public QThread {
    Q_OBJECT

signals:
    void lineRead(const QString &line);
    void ended();

protected:
    void run() override
    {
        std::string line;
        while (std::getline(std::cin, line)) {
            emit lineRead(QString::fromStdString(line).trimmed());
        }
        emit ended();
    }
};

int runPlayer(EffectSoundPlayer &player, const std::function<void(const QString &)> &played)
{
    if (!player.hasAudioOutput()) {
        return soundhelper::exitNoOutput;
    }
    QObject::connect(&player, &EffectSoundPlayer::outputLost, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(soundhelper::exitOutputLost); });

    // Never deleted: when the helper ends for want of an output the reader may still be
    // waiting for input, and a thread cannot be stopped there. The process ends it.
    static LineReader *reader = new LineReader;
    QObject::connect(reader, &LineReader::lineRead, &player, played);
    QObject::connect(reader, &LineReader::ended, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    reader->start();

    std::fputs(soundhelper::outputReport, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

int runSoundHelper(const QStringList &clipDirectories)
{
    EffectSoundPlayer player(clipDirectories);
    return runPlayer(player, [&player](const QString &clip) { player.play(clip); });
}

int runFileSoundHelper(const QString &folder)
{
    EffectSoundPlayer player({});
    return runPlayer(player, [&player, folder](const QString &line) {
        const QString file = soundFileIn(line, folder);
        if (file.isEmpty()) {
            qWarning("sound: not a sound file of %s: %s", qPrintable(folder), qPrintable(line));
            return;
        }
        player.playFile(file);
    });
}

} // namespace orv

#include "sound_helper.moc"
