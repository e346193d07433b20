/*
 * Fills a panel with two group boxes of labels tied to sound clips, and a back button. The
 * syllable grid is computed from two small tables, with captions and clip names joined from the
 * same pair of entries. The lesson differs by script: the katakana one has fixed places, while the
 * hiragana one lays clickable words over a paragraph and can place them only when its box is first
 * shown. Until then the words have their text, font and colour but no position.
 */
#include "kana/windows/special_readings_overlay.h"

#include "kana/windows/clip_labels.h"
#include "kana/windows/em_line_label.h"
#include "kana/windows/form_parts.h"
#include "kana/windows/script_layout.h"
#include "kana/windows/sound_label.h"

#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/first_event.h"
#include "common/widgets/fonts.h"

#include <QGroupBox>
#include <QPushButton>

namespace pelomi {

using orv::fonts::Face;
using orv::fonts::pixelFont;

namespace {

// ---- Contracted syllables: a kana of the i column followed by a small ya, yu or yo.

struct Kana {
    // Both spellings share one romaji part, so a syllable has the same clip name in either script.
    const char16_t *hiragana;
    const char16_t *katakana;
    const char *romaji;
};

// clang-format off
constexpr Kana contractedHeads[12] = {
    {u"き", u"キ", "KY"}, {u"し", u"シ", "SY"}, {u"ち", u"チ", "TY"}, {u"に", u"ニ", "NY"},
    {u"ひ", u"ヒ", "HY"}, {u"み", u"ミ", "MY"}, {u"り", u"リ", "RY"}, {u"ぎ", u"ギ", "GY"},
    {u"じ", u"ジ", "JY"}, {u"ぢ", u"ヂ", "DY"}, {u"び", u"ビ", "BY"}, {u"ぴ", u"ピ", "PY"},
};
constexpr Kana contractedTails[3] = {
    {u"ゃ", u"ャ", "A"}, {u"ゅ", u"ュ", "U"}, {u"ょ", u"ョ", "O"},
};
// clang-format on

QString scriptText(const Kana &kana, Script script)
{
    return QString::fromUtf16(script == Script::Hiragana ? kana.hiragana : kana.katakana);
}

// Lays out 12 rows by 3 columns. Row 2 with column 1 in hiragana joins ち and ゅ into the caption,
// "TY" and "U" into the clip TYU, and stands at x 52, y 21 + 32 * 2 = 85.
void fillContracted(QWidget *box, const ScriptLayout &layout, ClipLabels &labels)
{
    const QFont font = pixelFont(Face::Mincho, 16, true);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Kana &head = contractedHeads[row];
            const Kana &tail = contractedTails[column];
            const QString clip = QLatin1String(head.romaji) + QLatin1String(tail.romaji);
            SoundLabel *label = labels.make(
                box, scriptText(head, layout.script) + scriptText(tail, layout.script), clip);
            // The script's prefix keeps the names of the two halves apart, since their clips are
            // the same: hiraganaContractedTYU and katakanaContractedTYU.
            label->setObjectName(layout.side + QStringLiteral("Contracted") + clip);
            label->setFont(font);
            orv::setFontColour(label, orv::colours::windowText);
            label->setGeometry(layout.readings.syllableX[column], 21 + 32 * row, 34, 16);
        }
    }
}

// ---- The hiragana lesson: a paragraph with clickable example words standing in it.

QString hiraganaLesson()
{
    // The example words and the blank gaps are found by searching this text, so a change to one of
    // them, even to the number or kind of spaces in a gap, must be made in lessonWords too.
    return QStringLiteral(
        "长音：把一个假名的元音拉长一拍，就叫做长音。规则是：あ段假名后加あ　如：おかあさん（妈妈）"
        "、い段假名后加い　如：ちいさい（小的）、う段假名后加う　如：つうやく（翻译）、　　え段假名"
        "后"
        "加い　如：せんせい（老师）、お段假名后加う　如：こうえん（公园）、外来语用“ー”表示长音　如"
        "："
        "ケーキ（蛋糕）。　促音：是写在一个假名右下角的小号的つ。在发完促音前面的假名的音之后，立即"
        "停"
        "顿一拍，然后再发出促音后面的假名。　如：　　　　（日本）、　　　  （邮票）");
}

struct LessonWord {
    const char *name;
    const char16_t *caption;
    // Clip names spell the kana in romaji, with XTU for the small っ and NN for ん: にっぽん is NI, XTU,
    // PO, NN.
    const char *clip;
    // Where it stands: the word itself in the paragraph, or a gap left blank for it,
    // found as the text that the gap opens.
    const char16_t *place;
    // Counted in UTF-16 units from the start of place. For a gap it covers the blanks and leaves
    // out the meaning that follows: 4 for にっぽん, and 5 for きって, whose gap is three wide spaces and
    // two narrow ones.
    int placeLength;
    bool brush; // in the paragraph's face; the words in gaps are in the chart face
};

// clang-format off
constexpr LessonWord lessonWords[8] = {
    {"Label181", u"おかあさん", "OKAASANN", u"おかあさん", 5, true},
    {"Label182", u"ちいさい", "TIISAI", u"ちいさい", 4, true},
    {"Label183", u"つうやく", "TUUYAKU", u"つうやく", 4, true},
    {"Label184", u"せんせい", "SENNSEI", u"せんせい", 4, true},
    {"Label185", u"こうえん", "KOUENN", u"こうえん", 4, true},
    {"Label186", u"ケーキ", "KEEKI", u"ケーキ", 3, true},
    {"Label187", u"にっぽん", "NIXTUPONN", u"　　　　（日本）", 4, false},
    {"Label188", u"きって", "KIXTUTE", u"　　　  （邮票）", 5, false},
};
// clang-format on

void fillHiraganaLesson(QGroupBox *box, const char *labelName, ClipLabels &labels)
{
    // The paragraph and the words standing in its text share this font, so that their glyphs match
    // in size and shape.
    const QFont brush = pixelFont(Face::Clerical, 19);
    auto *paragraph = new EmLineLabel(hiraganaLesson(), box);
    paragraph->setObjectName(QLatin1String(labelName));
    paragraph->setFont(brush);
    orv::setFontColour(paragraph, orv::colours::windowText);
    paragraph->setWordWrap(true);
    // The height is a starting value. At first show it may grow to fit the text, but in a box 401
    // high to no more than 401 - 16 - 4 = 381.
    paragraph->setGeometry(8, 16, 241, 369);

    // Entry i belongs to lessonWords[i]; the words are later placed by the same index, so the two
    // lists must keep one order.
    QList<std::pair<int, int>> places;
    for (const LessonWord &word : lessonWords) {
        // The first match counts, so a word must not occur in the text before its example. For the
        // gaps, the meaning in brackets ties the search to the right run of blanks.
        const int start = int(paragraph->text().indexOf(QString::fromUtf16(word.place)));
        Q_ASSERT(start >= 0);
        places.append({start, word.placeLength});
    }
    paragraph->setReservedRanges(places);

    // The words are made after the paragraph, so as later siblings they lie above it and receive
    // the clicks.
    QList<SoundLabel *> words;
    for (int i = 0; i < 8; ++i) {
        const LessonWord &word = lessonWords[i];
        SoundLabel *label =
            labels.make(box, QString::fromUtf16(word.caption), QString::fromLatin1(word.clip));
        label->setObjectName(QLatin1String(word.name));
        label->setFont(word.brush ? brush : pixelFont(Face::Mincho, 19, true));
        orv::setFontColour(label, orv::colours::blue);
        words.append(label);
    }
    // Where the words fall is known once the paragraph is laid out in the installed face.
    orv::onFirstShow(box, [box, paragraph, words] {
        // Faces other than the one the lesson was written in may need a line more.
        paragraph->resize(paragraph->width(),
                          qMin(qMax(paragraph->height(), paragraph->textHeight()),
                               box->height() - paragraph->y() - 4));
        // Read after the resize, so the rectangles belong to the final layout. They are relative
        // to the paragraph, while the words are children of the box, hence the shift by the
        // paragraph's position.
        for (int i = 0; i < words.size(); ++i) {
            words[i]->setGeometry(paragraph->reservedRect(i).translated(paragraph->pos()));
        }
    });
}

// ---- The katakana lesson: a paragraph followed by five examples.

struct Example {
    int y;
    const char16_t *caption;
    const char *clip;
};

// The examples stand 52 pixels apart, and the first, at 136, clears the paragraph, which ends at
// 16 + 105 = 121.
constexpr Example katakanaExamples[5] = {
    {136, u"コーディング（编码）", "KOODEXINNGU"},    {188, u"フィールド（字段）", "HUXIIRUDO"},
    {240, u"インタフェース（接口）", "INNTAHUXEESU"}, {292, u"ウェディング（结婚）", "UXEDEXINNGU"},
    {344, u"フォーカス（焦点）", "HUXOOKASU"},
};

// Needs no measuring at first show: the examples stand below the paragraph, not inside it, and
// their captions carry the meanings themselves.
void fillKatakanaLesson(QGroupBox *box, const char *labelName, ClipLabels &labels)
{
    auto *paragraph = new EmLineLabel(
        QStringLiteral(
            "片假名中长音和促音与平假名一样。此外片假名还有小号的（ィ、ェ、ォ）与其他假名组成"
            "特殊的音，其读音是一拍。如："),
        box);
    paragraph->setObjectName(QLatin1String(labelName));
    paragraph->setFont(pixelFont(Face::Clerical, 19));
    orv::setFontColour(paragraph, orv::colours::windowText);
    paragraph->setWordWrap(true);
    paragraph->setGeometry(8, 16, 241, 105);

    const QFont font = pixelFont(Face::Mincho, 19, true);
    for (const Example &example : katakanaExamples) {
        const QString clip = QString::fromLatin1(example.clip);
        SoundLabel *label = labels.make(box, QString::fromUtf16(example.caption), clip);
        label->setObjectName(QStringLiteral("example") + clip);
        label->setFont(font);
        orv::setFontColour(label, orv::colours::blue);
        // As wide as the paragraph, so the clickable area can reach beyond the end of a short
        // caption.
        label->setGeometry(8, example.y, 241, 19);
    }
}

} // namespace

SpecialReadingsOverlay::SpecialReadingsOverlay(QWidget *panel, const ScriptLayout &layout,
                                               ClipLabels &labels)
{
    const ScriptLayout::Readings &names = layout.readings;
    QGroupBox *syllables = orv::makeGroupBox(panel, QLatin1String(names.syllables.name),
                                             names.syllables.title, names.syllables.geometry);
    fillContracted(syllables, layout, labels);

    QGroupBox *lesson = orv::makeGroupBox(panel, QLatin1String(names.lesson.name),
                                          names.lesson.title, names.lesson.geometry);
    if (layout.script == Script::Hiragana) {
        fillHiraganaLesson(lesson, names.lessonText, labels);
    } else {
        fillKatakanaLesson(lesson, names.lessonText, labels);
    }
    // Placed on the panel itself, below the two boxes, which end at 8 + 401 = 409.
    back_ = orv::makeButton(panel, QLatin1String(names.back), backButtonText(), {344, 416, 67, 25});
    // Hiding keeps the labels and their layout for the next opening.
    QObject::connect(back_, &QPushButton::clicked, panel, &QWidget::hide);
}

} // namespace pelomi
