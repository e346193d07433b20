#pragma once

namespace orv {

// Installs Qt's own translations for the system's language, found where this Qt keeps them, so
// that Qt's dialogs (the colour dialog), standard buttons and the text boxes' context menus
// speak the learner's language. Nothing happens where Qt has no translation for it. Call once
// the application object exists.
void installQtTranslations();

} // namespace orv
