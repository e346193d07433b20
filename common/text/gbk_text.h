#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// Text held by both programs is code page 936 (GBK). These helpers are the only place
// where Unicode and code page 936 meet.
namespace orv {

// Whether Qt can decode code page 936 under that name: Qt has GBK only when built with ICU (or
// on Windows), and without it every decoded text would be empty. Checked once at start.
bool textCodecWorks(const char *codecName = "GBK");

// Decodes code page 936 bytes for display.
QString fromGbk(std::string_view bytes);

// Encodes text that must be representable: nullopt when any character has no code page 936
// form (never a silent "?").
std::optional<QByteArray> toGbkStrict(QStringView text);

// Encodes what a learner typed or pasted for searching: the two Japanese marks that code
// page 936 lacks but has look-alikes for are mapped (・ to ·, 〜 to ～); any other character
// without a code page 936 form makes the whole text unusable (nullopt), so it matches nothing.
std::optional<QByteArray> searchTextToGbk(QStringView text);

// True for a byte that begins a two-byte code page 936 character.
constexpr bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

} // namespace orv
