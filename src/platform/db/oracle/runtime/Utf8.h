// Character-level work on UTF-8 text: Oracle counts positions and lengths in characters, while
// SQLite hands text over as bytes. Everything here works in place on a string_view, without
// allocating, since these run once per row.
#pragma once

#include <cstddef>
#include <string_view>

namespace zdb::oracle::utf8 {

inline bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the character that starts with `lead` (1 for a stray continuation byte, so a
// malformed text still advances).
inline std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

// Offset of the character after the one at `pos`.
inline std::size_t next(std::string_view text, std::size_t pos) {
    std::size_t end = pos + sequenceLength(static_cast<unsigned char>(text[pos]));
    return end > text.size() ? text.size() : end;
}

inline std::size_t countChars(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}

// Byte offset of character `index` (0-based); text.size() when the text is shorter.
inline std::size_t offsetOfChar(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    while (index > 0 && pos < text.size()) {
        pos = next(text, pos);
        --index;
    }
    return pos;
}

// The code point at `pos`; advances `pos` past it. Malformed bytes decode as themselves.
inline char32_t decode(std::string_view text, std::size_t &pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t len = sequenceLength(lead);
    if (len == 1 || pos + len > text.size()) {
        ++pos;
        return lead;
    }
    char32_t cp = lead & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    pos += len;
    return cp;
}

// Writes `cp` at `out` (room for 4 bytes) and returns the bytes written.
inline std::size_t encode(char32_t cp, char *out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

} // namespace zdb::oracle::utf8
