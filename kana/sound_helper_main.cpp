// pelomi-sound, pelomi's sound helper: plays the clips that pelomi names (see
// common/sound/sound_helper.h).
#include "clips.h"
#include "sound_helper.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return orv::runSoundHelper({pelomi::clipDirectory(), pelomi::signalDirectory()});
}
