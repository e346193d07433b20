#include "common/widgets/fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QResource>

namespace orv::fonts {

namespace {

// Registers the faces the program was built with (cmake/OrvalleFaces.cmake), once.
void registerEmbeddedFaces()
{
    static const bool registered = [] {
        QDirIterator faces(QStringLiteral(":/orvalle/faces"));
        while (faces.hasNext()) {
            const QResource face(faces.next());
            // Stored uncompressed: FreeType reads the program's own pages instead of a copy.
            const QByteArray data =
                face.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char *>(face.data()),
                                              face.size())
                    : face.uncompressedData();
            if (QFontDatabase::addApplicationFontFromData(data) < 0) {
                qWarning("fonts: %s is no font", qPrintable(face.fileName()));
            }
        }
        return true;
    }();
    Q_UNUSED(registered);
}

QFont baseFont(Face face, bool bold)
{
    registerEmbeddedFaces();
    QFont font;
    font.setFamilies(families(face));
    font.setBold(bold);
    // Each face holds every character its program draws in it (the glyph tests check), so no
    // fallback fonts are needed; asking fontconfig for them costs a sort of all installed fonts.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

} // namespace

QStringList families(Face face)
{
    switch (face) {
    case Face::Mincho:
        return {QStringLiteral("Orvalle Mincho")};
    case Face::Song:
        return {QStringLiteral("Orvalle Song")};
    case Face::Clerical:
        return {QStringLiteral("Orvalle Kai")};
    case Face::UiSans:
        return {QStringLiteral("Orvalle Sans")};
    }
    return {};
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

QFont qtTextFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(windowFont().pixelSize());
    return font;
}

QFont typedTextFont()
{
    QFont font = windowFont();
    // The full faces of Noto Sans CJK; each has kana and the GBK repertoire. The Japanese one
    // first: what learners type there is mostly Japanese, drawn in its Japanese forms.
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK SC")});
    return font;
}

} // namespace orv::fonts
