#pragma once

// The one way a fuzz target reports a broken rule: print what and where, then abort, which
// libFuzzer records as a crash together with the input that caused it.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition);      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The input read as UTF-16 code units, little-endian; a last odd byte is dropped. Any unit
// may come out, unpaired surrogates and NUL included.
inline QString utf16Of(const std::uint8_t *data, std::size_t size)
{
    QString text;
    text.reserve(qsizetype(size / 2));
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    }
    return text;
}

} // namespace fuzz
