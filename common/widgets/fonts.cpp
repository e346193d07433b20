#include "fonts.h"

namespace orv::fonts {

QStringList families(Face face)
{
    // Each list ends in a face that has kana and the GBK repertoire, so no character ever
    // falls through to whatever fontconfig would choose.
    switch (face) {
    case Face::Mincho:
        return {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Serif CJK SC")};
    case Face::Song:
        return {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK JP")};
    case Face::Clerical:
        return {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"),
                QStringLiteral("Noto Serif CJK JP")};
    case Face::UiSans:
        return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK JP")};
    }
    return {};
}

static QFont baseFont(Face face, bool bold)
{
    QFont font;
    font.setFamilies(families(face));
    font.setBold(bold);
    // A Noto CJK face has every character the programs draw, so it needs no fallback fonts;
    // asking fontconfig for them costs a sort of all installed fonts per font. The Kai faces
    // may lack kana and keep the fallback to the next family.
    font.setStyleStrategy(face == Face::Clerical ? QFont::PreferAntialias
                                                 : QFont::StyleStrategy(QFont::PreferAntialias |
                                                                        QFont::NoFontMerging));
    return font;
}

QFont pointFont(Face face, qreal points, bool bold)
{
    QFont font = baseFont(face, bold);
    font.setPointSizeF(points);
    return font;
}

QFont pixelFont(Face face, int pixels, bool bold)
{
    QFont font = baseFont(face, bold);
    font.setPixelSize(pixels);
    return font;
}

// 12 pixels rather than the 11 of an 8-point Latin face: Chinese captions stay legible.
QFont windowFont() { return pixelFont(Face::UiSans, 12); }

} // namespace orv::fonts
