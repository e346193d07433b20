// tangora-sound, tangora's sound helper: plays the spoken words that tangora writes into its
// private temporary folder, which it names as the one argument (see common/sound/sound_helper.h).
#include "sound_helper.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        qWarning("usage: tangora-sound <folder of the words to play>");
        return 2;
    }
    return orv::runFileSoundHelper(arguments.at(1));
}
