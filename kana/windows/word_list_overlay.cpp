/*
 * Builds a group box of example words tied to sound clips, from one of two tables chosen by
 * script, with a back button inside the box. The words get their text, font and place at once, but
 * their size only when the box is first shown and the text is measured. The back button hides the
 * panel, so the finished list is there again at the next opening.
 */
#include "kana/windows/word_list_overlay.h"

#include "kana/windows/clip_labels.h"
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

struct Word {
    // Stored, not computed, because the steps alternate unevenly between 23 and 24 pixels and the
    // two tables differ by a pixel in places.
    int y;
    const char16_t *text;
    // Spells just the reading, without the kanji or the meaning: the row for きょう（今日）：今天 asks for
    // KYOU. A long vowel mark is written as a repeated vowel, so スタート is SUTAATO.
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
// Must have as many rows as the hiragana table: the loop picks one of the two arrays by a
// conditional expression, which yields an array to loop over only if both have the same type,
// length included.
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

WordListOverlay::WordListOverlay(QWidget *panel, const ScriptLayout &layout, ClipLabels &labels)
{
    const ScriptLayout::Words &names = layout.words;
    QGroupBox *box = orv::makeGroupBox(panel, QLatin1String(names.list.name), names.list.title,
                                       names.list.geometry);
    const QFont font = pixelFont(Face::Mincho, 14, true);
    QList<SoundLabel *> words;
    for (const Word &word : layout.script == Script::Hiragana ? hiraganaWords : katakanaWords) {
        const QString clip = QString::fromLatin1(word.clip);
        SoundLabel *label = labels.make(box, QString::fromUtf16(word.text), clip);
        // The name carries no script, so it stays distinct because the two tables have no clip in
        // common.
        label->setObjectName(QStringLiteral("word") + clip);
        label->setFont(font);
        orv::setFontColour(label, orv::colours::windowText);
        label->move(16, word.y);
        words.append(label);
    }
    orv::onFirstShow(box, [words] {
        for (SoundLabel *label : words) {
            // Fits the label to its text, so a click in the blank space to the right of a short
            // word does not reach it. The font has to be set before this, as the width is measured
            // with it.
            label->resize(label->textSize());
        }
    });
    // Its place is relative to the box, which stands at (8, 8), so on the panel the button is at
    // (334, 408).
    back_ = orv::makeButton(box, QLatin1String(names.back), backButtonText(), {326, 400, 67, 25});
    QObject::connect(back_, &QPushButton::clicked, panel, &QWidget::hide);
}

} // namespace pelomi
