#pragma once

#include "kana/rules/kana_table.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace pelomi {

class SoundLabel;

// Makes a clickable label that plays a clip: the chart window's own, so that every label
// shares its click, press and release handlers.
using SoundLabelMaker =
    std::function<SoundLabel *(QWidget *parent, const QString &text, const QString &clip)>;

// Fill the overlay panels of one script; each returns the panel's back button.

// Contracted syllables, and the lesson on long vowels, doubled consonants and (katakana)
// special sounds with its examples.
QPushButton *buildSpecialReadings(QWidget *panel, Script script, const SoundLabelMaker &make);
// Seventeen example words with their Chinese meanings.
QPushButton *buildWordList(QWidget *panel, Script script, const SoundLabelMaker &make);

} // namespace pelomi
