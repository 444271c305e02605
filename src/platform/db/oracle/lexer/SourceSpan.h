// Where a token or a syntax node stands in the statement text the caller passed, so that an
// error found in any later stage can point back at the construct as the user wrote it.
#pragma once

#include <cstdint>

namespace zdb::oracle {

struct SourceSpan {
    std::uint32_t offset = 0; // bytes from the start of the statement text
    std::uint32_t length = 0; // bytes; 0 for a position between tokens

    std::uint32_t end() const { return offset + length; }
    // The smallest span covering both.
    static SourceSpan cover(SourceSpan a, SourceSpan b) {
        const std::uint32_t from = a.offset < b.offset ? a.offset : b.offset;
        const std::uint32_t to = a.end() > b.end() ? a.end() : b.end();
        return {from, to - from};
    }
};

} // namespace zdb::oracle
