/*
 * Fills two panels for either script: one with contracted syllables beside a short lesson, one
 * with a word list. Fixed tables supply the captions, clip names and positions; the caller's
 * SoundLabelMaker turns each caption and clip into a label, which is then named, styled and placed
 * here. Sizes that depend on the installed fonts are settled when a box is first shown, so the
 * hiragana lesson's words and the word list's labels have no final geometry before that. Both
 * builders return their back button unconnected, for the caller to wire.
 */
#include "kana/windows/reading_panels.h"

#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/first_event.h"
#include "common/widgets/fonts.h"
#include "kana/windows/em_line_label.h"
#include "kana/windows/form_parts.h"
#include "kana/windows/sound_label.h"

#include <QGroupBox>
#include <QPushButton>

namespace pelomi {

using orv::fonts::Face;
using orv::fonts::pixelFont;

namespace {

// What differs between the scripts in the two panels. The lesson box starts at x 152 and the word
// box at 8, so the hiragana widths 257 and 401 both end at 409, and the katakana widths 260 and
// 404 both end at 412.
struct Names {
    const char *syllableBox;
    QString syllableTitle;
    const char *lessonBox;
    int lessonBoxWidth;
    const char *lessonLabel;
    const char *specialBack;
    const char *wordBox;
    QString wordTitle;
    int wordBoxWidth;
    const char *wordBack;
    int syllableX[3];
};

Names names(Script script)
{
    // The values meet the fields of Names by position, so a new field needs its value at the same
    // place in both lists.
    if (script == Script::Hiragana) {
        return {"GroupBox11", QStringLiteral("平假名（拗音）"),
                "GroupBox1",  257,
                "Label189",   "Button7",
                "GroupBox9",  QStringLiteral("一些平假名单词"),
                401,          "Button9",
                {12, 52, 92}};
    }
    return {"GroupBox12", QStringLiteral("片假名（拗音）"),
            "GroupBox2",  260,
            "Label190",   "Button8",
            "GroupBox10", QStringLiteral("一些片假名单词"),
            404,          "Button10",
            {8, 50, 90}};
}

// ---- Contracted syllables: a kana of the i column followed by a small ya, yu or yo.

struct Kana {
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
    // Without a length, fromUtf16() reads up to the terminating null, which the literals in the
    // tables have.
    return QString::fromUtf16(script == Script::Hiragana ? kana.hiragana : kana.katakana);
}

// Heads make the rows and tails the columns. Rows are 32 pixels apart from y 21, so row 11 stands
// at 373 and ends at 389, inside the box's 401.
void fillContracted(QWidget *box, Script script, const int (&columnX)[3],
                    const SoundLabelMaker &make)
{
    const QFont font = pixelFont(Face::Mincho, 16, true);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Kana &head = contractedHeads[row];
            const Kana &tail = contractedTails[column];
            // Row 0 and column 1 give "KY" + "U" = "KYU", with the caption きゅ or キュ.
            const QString clip = QLatin1String(head.romaji) + QLatin1String(tail.romaji);
            SoundLabel *label =
                make(box, scriptText(head, script) + scriptText(tail, script), clip);
            // Both scripts use the same clips, so the script is part of the name to keep the two
            // sets apart: hiraganaContractedKYU and katakanaContractedKYU.
            label->setObjectName((script == Script::Hiragana ? QStringLiteral("hiragana")
                                                             : QStringLiteral("katakana")) +
                                 QStringLiteral("Contracted") + clip);
            label->setFont(font);
            orv::setFontColour(label, orv::colours::windowText);
            label->setGeometry(columnX[column], 21 + 32 * row, 34, 16);
        }
    }
}

// ---- The hiragana lesson: a paragraph with clickable example words standing in it.

QString hiraganaLesson()
{
    // lessonWords finds its places by searching this text, so an edit must keep each place string
    // whole, the blanks of the two gaps included, and must not put the same string earlier.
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
    // In these tables っ is spelt XTU, ん NN, and a long vowel mark repeats the vowel: きって is
    // KIXTUTE and ケーキ is KEEKI.
    const char *clip;
    // Where it stands: the word itself in the paragraph, or a gap left blank for it,
    // found as the text that the gap opens.
    const char16_t *place;
    // Counted in characters from the start of place. For a gap it covers the blanks alone; the
    // bracketed translation after them only tells one gap from the other and stays painted. The
    // gap for きって is three ideographic spaces and two plain ones, so 5, laid out as (3 * 2 + 2) /
    // 2 = 4 ems.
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

void fillHiraganaLesson(QGroupBox *box, const char *labelName, const SoundLabelMaker &make)
{
    const QFont brush = pixelFont(Face::Clerical, 19);
    auto *paragraph = new EmLineLabel(hiraganaLesson(), box);
    paragraph->setObjectName(QLatin1String(labelName));
    paragraph->setFont(brush);
    orv::setFontColour(paragraph, orv::colours::windowText);
    paragraph->setWordWrap(true);
    // The height is a starting value: on first show it may grow to the box's 401 - 16 - 4 = 381,
    // which leaves 4 pixels below.
    paragraph->setGeometry(8, 16, 241, 369);

    QList<std::pair<int, int>> places;
    // The ranges are added in the order of lessonWords, so range i, label i and word i belong
    // together.
    for (const LessonWord &word : lessonWords) {
        // Takes the first match; a place that is no longer in the paragraph gives -1, which the
        // assertion stops in a debug build.
        const int start = int(paragraph->text().indexOf(QString::fromUtf16(word.place)));
        Q_ASSERT(start >= 0);
        places.append({start, word.placeLength});
    }
    paragraph->setReservedRanges(places);

    QList<SoundLabel *> labels;
    // Made after the paragraph in the same box, so the words stand above it and get the clicks.
    for (int i = 0; i < 8; ++i) {
        const LessonWord &word = lessonWords[i];
        SoundLabel *label =
            make(box, QString::fromUtf16(word.caption), QString::fromLatin1(word.clip));
        label->setObjectName(QLatin1String(word.name));
        // A word inside the text needs the paragraph's own font, or it would not fit the width
        // reserved for it there.
        label->setFont(word.brush ? brush : pixelFont(Face::Mincho, 19, true));
        orv::setFontColour(label, orv::colours::blue);
        labels.append(label);
    }
    // Where the words fall is known once the paragraph is laid out in the installed face.
    orv::onFirstShow(box, [box, paragraph, labels] {
        // Faces other than the one the lesson was written in may need a line more.
        paragraph->resize(paragraph->width(),
                          qMin(qMax(paragraph->height(), paragraph->textHeight()),
                               box->height() - paragraph->y() - 4));
        for (int i = 0; i < labels.size(); ++i) {
            // reservedRect() answers in the paragraph's coordinates, while the labels are placed
            // in the box, so the paragraph's position (8, 16) is added.
            labels[i]->setGeometry(paragraph->reservedRect(i).translated(paragraph->pos()));
        }
    });
}

// ---- The katakana lesson: a paragraph followed by five examples.

struct Example {
    int y;
    const char16_t *caption;
    const char *clip;
};

// The tops are 52 pixels apart. The first, at 136, clears the paragraph, which ends at 16 + 105 =
// 121.
constexpr Example katakanaExamples[5] = {
    {136, u"コーディング（编码）", "KOODEXINNGU"},    {188, u"フィールド（字段）", "HUXIIRUDO"},
    {240, u"インタフェース（接口）", "INNTAHUXEESU"}, {292, u"ウェディング（结婚）", "UXEDEXINNGU"},
    {344, u"フォーカス（焦点）", "HUXOOKASU"},
};

// Unlike the hiragana lesson, the examples stand below the text and not in it, so their geometry
// is fixed here and nothing waits for the first show.
void fillKatakanaLesson(QGroupBox *box, const char *labelName, const SoundLabelMaker &make)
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
        SoundLabel *label = make(box, QString::fromUtf16(example.caption), clip);
        label->setObjectName(QStringLiteral("example") + clip);
        label->setFont(font);
        orv::setFontColour(label, orv::colours::blue);
        label->setGeometry(8, example.y, 241, 19);
    }
}

// ---- Word lists

struct Word {
    // The top of the word's line in the box; neighbouring lines are 23 or 24 pixels apart, for a
    // 14 pixel font.
    int y;
    const char16_t *text;
    const char *clip;
};

// clang-format off
constexpr Word hiraganaWords[17] = {
    {24, u"べんり（便利）：方便", "BENNRI"},
    {47, u"だいこん（大根）：罗卜", "DAIKONN"},
    {71, u"ごご（午後）：下午", "GOGO"},
    {95, u"ひっし（必死）：拼命", "HIXTUSI"},
    {118, u"いけん（意見）：意见", "IKENN"},
    {142, u"いしゃ（医者）：医生", "ISYA"},
    {166, u"じょうず（上手）：高手", "JYOUZU"},
    {189, u"きょう（今日）：今天", "KYOU"},
    {213, u"むり（無理）：勉强", "MURI"},
    {237, u"にほんご（日本語）：日语", "NIHONNGO"},
    {260, u"わたし（私）：我", "WATASI"},
    {284, u"たいへん（大変）：非常、很", "TAIHENN"},
    {308, u"だいじょうぶ（大丈夫）：没关系", "DAIJYOUBU"},
    {331, u"ちず（地図）：地图", "TIZU"},
    {355, u"とうきょう（東京）：东京", "TOUKYOU"},
    {379, u"うえ（上）：上面", "UE"},
    {403, u"しんじゅく（新宿）：新宿(日本地名)", "SINNJYUKU"},
};
constexpr Word katakanaWords[17] = {
    {24, u"プログラム：程序", "PUROGURAMU"},
    {47, u"スタート：开始", "SUTAATO"},
    {71, u"アクセサリ：附件", "AKUSESARI"},
    {95, u"システムツール：系统工具", "SISUTEMUTUURU"},
    {119, u"ファイル：文件", "HUXAIRU"},
    {142, u"ウィザード：向导", "UXIZAADO"},
    {166, u"ネットワーク：网络", "NEXTUTOWAAKU"},
    {190, u"ゲーム：游戏", "GEEMU"},
    {214, u"スタートアップ：启动", "SUTAATOAXTUPU"},
    {237, u"マイコンピュータ：我的电脑", "MAIKONNPYUUTA"},
    {261, u"マイネットワーク：网上邻居", "MAINEXTUTOWAAKU"},
    {285, u"マイドキュメント：我的文档", "MAIDOKYUMENNTO"},
    {309, u"カメラ：照相机", "KAMERA"},
    {332, u"スキャナ：扫描仪", "SUKYANA"},
    {356, u"キーボード：键盘", "KIIBOODO"},
    {380, u"システムフォルダ：系统文件夹", "SISUTEMUHUXORUDA"},
    {404, u"コントロールパネル：控制面板", "KONNTOROORUPANERU"},
};
// clang-format on

} // namespace

QPushButton *buildSpecialReadings(QWidget *panel, Script script, const SoundLabelMaker &make)
{
    const Names n = names(script);
    QGroupBox *syllables =
        orv::makeGroupBox(panel, n.syllableBox, n.syllableTitle, {8, 8, 137, 401});
    fillContracted(syllables, script, n.syllableX, make);

    QGroupBox *lesson = orv::makeGroupBox(panel, n.lessonBox, QStringLiteral("其他情况与例子"),
                                          {152, 8, n.lessonBoxWidth, 401});
    if (script == Script::Hiragana) {
        fillHiraganaLesson(lesson, n.lessonLabel, make);
    } else {
        fillKatakanaLesson(lesson, n.lessonLabel, make);
    }
    // On the panel itself, below both boxes: they end at y 8 + 401 = 409 and the button starts at
    // 416. In the word list the button is inside the box.
    return orv::makeButton(panel, n.specialBack, backButtonText(), {344, 416, 67, 25});
}

QPushButton *buildWordList(QWidget *panel, Script script, const SoundLabelMaker &make)
{
    const Names n = names(script);
    QGroupBox *box = orv::makeGroupBox(panel, n.wordBox, n.wordTitle, {8, 8, n.wordBoxWidth, 433});
    const QFont font = pixelFont(Face::Mincho, 14, true);
    QList<SoundLabel *> labels;
    // The conditional yields an array that the loop can walk only while both lists have the same
    // type, length included, so a word added to one list needs a partner in the other.
    for (const Word &word : script == Script::Hiragana ? hiraganaWords : katakanaWords) {
        const QString clip = QString::fromLatin1(word.clip);
        SoundLabel *label = make(box, QString::fromUtf16(word.text), clip);
        label->setObjectName(QStringLiteral("word") + clip);
        label->setFont(font);
        orv::setFontColour(label, orv::colours::windowText);
        label->move(16, word.y);
        labels.append(label);
    }
    // Only the position was set above. The width follows from the text in the installed face, so
    // each label is fitted to it on first show; the list is captured by value because this
    // function has returned by then.
    orv::onFirstShow(box, [labels] {
        for (SoundLabel *label : labels) {
            label->resize(label->textSize());
        }
    });
    // Level with the last word, whose top is at 403 or 404, but well to its right: that label
    // starts at x 16 and is only as wide as its text.
    return orv::makeButton(box, n.wordBack, backButtonText(), {326, 400, 67, 25});
}

} // namespace pelomi
