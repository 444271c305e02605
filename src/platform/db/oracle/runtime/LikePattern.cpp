// Greedy matching with one backtrack point: on a mismatch, the last '%' takes one more
// character. Linear in practice, quadratic at worst, and never recursive.
#include "platform/db/oracle/runtime/LikePattern.h"

#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/Utf8.h"

namespace zdb::oracle {

LikePattern::LikePattern(std::string_view pattern, bool hasEscape, char32_t escape)
    : pattern_(pattern)
    , hasEscape_(hasEscape)
    , escape_(escape) {
    if (!hasEscape_) {
        return;
    }
    std::size_t pos = 0;
    while (pos < pattern_.size()) {
        if (utf8::decode(pattern_, pos) != escape_) {
            continue;
        }
        if (pos >= pattern_.size()) {
            throw OraError(ora::kEscapeFollow);
        }
        const char32_t next = utf8::decode(pattern_, pos);
        if (next != U'%' && next != U'_' && next != escape_) {
            throw OraError(ora::kEscapeFollow);
        }
    }
}

bool LikePattern::matches(std::string_view text) const {
    std::size_t t = 0;     // position in text
    std::size_t p = 0;     // position in pattern
    std::size_t starP = 0; // pattern position after the last '%'
    std::size_t starT = 0; // text position that '%' has taken up to
    bool haveStar = false;
    while (t < text.size()) {
        if (p < pattern_.size()) {
            std::size_t after = p;
            char32_t pc = utf8::decode(pattern_, after);
            bool literal = false;
            if (hasEscape_ && pc == escape_) {
                pc = utf8::decode(pattern_, after); // checked in the constructor
                literal = true;
            }
            if (!literal && pc == U'%') {
                haveStar = true;
                p = after;
                starP = after;
                starT = t;
                continue;
            }
            std::size_t textAfter = t;
            const char32_t tc = utf8::decode(text, textAfter);
            if ((!literal && pc == U'_') || pc == tc) {
                t = textAfter;
                p = after;
                continue;
            }
        }
        if (!haveStar) {
            return false;
        }
        starT = utf8::next(text, starT);
        t = starT;
        p = starP;
    }
    // Only '%' may be left in the pattern.
    while (p < pattern_.size()) {
        std::size_t after = p;
        const char32_t pc = utf8::decode(pattern_, after);
        if (pc != U'%' || (hasEscape_ && pc == escape_)) {
            return false;
        }
        p = after;
    }
    return true;
}

} // namespace zdb::oracle
