/*
 * Keeps the fixed captions and positions of the chart window's halves in a table with one row for
 * hiragana and one for katakana, and hands out the row for a script. Helpers build the two long
 * notes, and the rows copy them in together with the titles that both halves share. The table is
 * made on the first call and lives until the program ends, so callers may keep the reference.
 */
#include "kana/windows/script_layout.h"

namespace pelomi {

namespace {

QString hiraganaNote()
{
    // Adjacent literals join into one string, so the line ends here put no breaks into the text;
    // the four leading spaces are its indent.
    return QStringLiteral(
        "    假名分几个“行”和5个“段”。分别以开头字母命名。如：“行”里有あ行、か行、さ行、"
        "た行、な行、は行、ま行……。“段”里有あ段、い段、う段、え段、お段。 “行”和“段”的"
        "概念非常重要，动词等的词尾变化是根据“行”和“段”的不同而不同的。  所以熟练背诵各"
        "“行”和各“段”是以后学习语法的必要条件。");
}

QString katakanaNote()
{
    // The run of spaces ends the first paragraph: it fills the rest of its line.
    return QStringLiteral("    片假名是模仿中国汉字的偏旁部首创造出来的。主要用于书写电报传文和表示"
                          "外来语等情况下使用。") +
           QString(21, QLatin1Char(' ')) +
           QStringLiteral("还有一些特殊情况下用于标记普通单词。如：名片上的姓名的读音、写文章时"
                          "特指的某个东西等等……。");
}

} // namespace

const ScriptLayout &scriptLayout(Script script)
{
    // Both titles must be made before the table, whose rows copy them.
    static const QString notesTitle = QStringLiteral("知识点说明");
    static const QString lessonTitle = QStringLiteral("其他情况与例子");
    // Values reach the members by position, so {12, 52, 92} lands in syllableX because it stands
    // third in Readings. A field added or moved in ScriptLayout has to be added or moved in both
    // rows.
    static const ScriptLayout rows[2] = {
        {Script::Hiragana,
         QStringLiteral("hiragana"),
         {8, 8},
         {"GroupBox3", QStringLiteral("平假名（清音）"), {8, 8, 201, 289}},
         {"GroupBox4", QStringLiteral("平假名（浊音和半浊音）"), {8, 304, 201, 137}},
         {"GroupBox7", notesTitle, {216, 8, 193, 345}},
         {"Label161", hiraganaNote(), {8, 16, 177, 225}},
         {"Button1", QStringLiteral("特殊读音"), {216, 360, 193, 25}},
         {"Button3", QStringLiteral("平假名练习"), {216, 388, 193, 25}},
         {"Button5", QStringLiteral("一些平假名单词 （附读音）"), {216, 416, 193, 25}},
         {"Panel2",
          {"GroupBox11", QStringLiteral("平假名（拗音）"), {8, 8, 137, 401}},
          {12, 52, 92},
          {"GroupBox1", lessonTitle, {152, 8, 257, 401}},
          "Label189",
          "Button7"},
         {"Panel4", {"GroupBox9", QStringLiteral("一些平假名单词"), {8, 8, 401, 433}}, "Button9"},
         {"Panel6", "GroupBox13", "Label270", "GroupBox15", "Label344", "GroupBox14", "answer1",
          "Button11", "Timer1"}},
        {Script::Katakana,
         QStringLiteral("katakana"),
         {429, 8},
         {"GroupBox5", QStringLiteral("片假名（清音）"), {432, 8, 201, 289}},
         {"GroupBox6", QStringLiteral("片假名（浊音和半浊音）"), {432, 304, 201, 137}},
         {"GroupBox8", notesTitle, {640, 8, 193, 345}},
         {"Label162", katakanaNote(), {8, 16, 177, 169}},
         {"Button2", QStringLiteral("特殊读音"), {640, 360, 193, 25}},
         {"Button4", QStringLiteral("片假名练习"), {640, 388, 193, 25}},
         {"Button6", QStringLiteral("一些片假名单词 （附读音）"), {640, 416, 193, 25}},
         {"Panel3",
          {"GroupBox12", QStringLiteral("片假名（拗音）"), {8, 8, 137, 401}},
          {8, 50, 90},
          {"GroupBox2", lessonTitle, {152, 8, 260, 401}},
          "Label190",
          "Button8"},
         {"Panel5", {"GroupBox10", QStringLiteral("一些片假名单词"), {8, 8, 404, 433}}, "Button10"},
         {"Panel7", "GroupBox18", "Label417", "GroupBox17", "Label416", "GroupBox16", "answer2",
          "Button13", "Timer2"}},
    };
    // The index relies on the order of the rows, not on their script field.
    return rows[script == Script::Hiragana ? 0 : 1];
}

} // namespace pelomi
