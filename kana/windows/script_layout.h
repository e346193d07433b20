#pragma once

#include "kana/rules/kana_table.h"

#include <QRect>
#include <QString>

namespace pelomi {

// Everything in which the hiragana half of the chart window differs from the katakana half:
// the names, captions and places of its controls and of the controls of its three overlays.
// One row per script; the code that builds a half is the same for both.
struct ScriptLayout {
    Script script;
    // The start of the object names made from clip names ("hiraganaChartKA").
    QString side;
    // Where the half's overlays stand on the window.
    QPoint overlayAt;

    // The half of the main panel; positions relative to the main panel.
    struct Box {
        const char *name;
        QString title;
        QRect geometry;
    };
    Box basicChart;
    Box voicedChart;
    Box notes;
    // The paragraph in the notes box; positions from here on relative to the parent.
    struct Text {
        const char *name;
        QString text;
        QRect geometry;
    };
    Text note;
    struct Button {
        const char *name;
        QString text;
        QRect geometry;
    };
    Button readingsOpener;
    Button drillOpener;
    Button wordsOpener;

    // The special readings: contracted syllables and a lesson with its examples.
    struct Readings {
        const char *panel;
        Box syllables;
        int syllableX[3]; // the columns of small ya, yu and yo
        Box lesson;
        const char *lessonText;
        const char *back;
    } readings;

    struct Words {
        const char *panel;
        Box list;
        const char *back;
    } words;

    struct Drill {
        const char *panel;
        const char *kanaBox;
        const char *kanaLabel;
        const char *counterBox;
        const char *counterLabel;
        const char *answerBox;
        // The start of the answers' object names ("answer1KA").
        const char *answerPrefix;
        const char *back;
        const char *timer; // the counter's one-second tick
    } drill;
};

const ScriptLayout &scriptLayout(Script script);

} // namespace pelomi
