// Copying a message into a caller's fixed-size C buffer, as the C interfaces hand out their
// error texts: as much as fits, cut at a character boundary so that the caller never receives
// half of a UTF-8 sequence, and always NUL-terminated.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace zelta {

// Writes `text` into `dest` of `size` bytes; nothing when dest is null or size is 0.
inline void copyUtf8Truncated(char *dest, std::size_t size, std::string_view text) noexcept {
    if (dest == nullptr || size == 0) {
        return;
    }
    std::size_t n = text.size();
    if (n >= size) {
        n = size - 1;
        // text[n] is the first byte left out: while it continues a sequence, the sequence
        // began inside what would be kept, so drop its start too.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
            --n;
        }
    }
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

} // namespace zelta
