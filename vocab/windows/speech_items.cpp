/*
 * Builds two menu actions and ties them to the speaker both ways: a click reaches the speaker, and
 * the speaker's change signal comes back to the check mark. Whether the items can be used is read
 * again each time the menu is about to open.
 */
#include "vocab/windows/speech_items.h"

#include "vocab/speech/word_speaker.h"

#include <QAction>
#include <QMenu>

namespace tangora {

SpeechItems addSpeechItems(QMenu &menu, WordSpeaker &speaker)
{
    SpeechItems items;
    items.speak = menu.addAction(QStringLiteral("朗读"));
    items.speak->setObjectName(QStringLiteral("speakItem"));
    QObject::connect(items.speak, &QAction::triggered, &speaker, &WordSpeaker::speakCurrent);

    items.autoSpeak = menu.addAction(QStringLiteral("自动朗读"));
    items.autoSpeak->setObjectName(QStringLiteral("autoSpeakItem"));
    items.autoSpeak->setCheckable(true);
    // Set before the connections below, so the starting state is not sent back to the speaker.
    items.autoSpeak->setChecked(speaker.autoSpeaking());
    QObject::connect(items.autoSpeak, &QAction::toggled, &speaker,
                     [item = items.autoSpeak, &speaker](bool on) {
                         speaker.setAutoSpeak(on);
                         // After a refused tick this unticks the item, which runs the handler once
                         // more with false; then nothing changes and it ends.
                         item->setChecked(speaker.autoSpeaking()); // refused without the engine
                     });
    QObject::connect(&speaker, &WordSpeaker::autoSpeakChanged, items.autoSpeak,
                     &QAction::setChecked);

    // Only items given a tooltip of their own show one: the speech items while disabled.
    menu.setToolTipsVisible(true);
    QObject::connect(&menu, &QMenu::aboutToShow, &speaker, [items, &speaker] {
        const bool available = speaker.isAvailable();
        for (QAction *item : {items.speak, items.autoSpeak}) {
            item->setEnabled(available);
            item->setToolTip(speaker.unavailableHint());
        }
        if (available) {
            speaker.prepareCurrent();
        }
    });
    return items;
}

} // namespace tangora
