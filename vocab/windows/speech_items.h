#pragma once

class QAction;
class QMenu;
class QWidget;

namespace tangora {

class WordSpeaker;

// The two speech items of a menu: "朗读" speaks the word at the cursor, "自动朗读" (checked)
// speaks each word a step timer brings. Both follow the speaker; without the engine they are
// disabled and their tooltip says what to install. Each time the menu opens the word at the
// cursor is prepared, since the learner is likely to ask for it.
struct SpeechItems {
    QAction *speak = nullptr;
    QAction *autoSpeak = nullptr;
};

// Appends the items to the menu; the actions are the menu's children.
SpeechItems addSpeechItems(QMenu &menu, WordSpeaker &speaker);

} // namespace tangora
