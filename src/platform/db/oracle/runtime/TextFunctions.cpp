// Oracle's character functions on UTF-8 text: positions and lengths count characters, LIKE is
// case-sensitive with '%' and '_', UPPER/LOWER map every letter (accented ones too), and an
// empty result is NULL. Each works in place or in a stack buffer.
#include "platform/db/oracle/runtime/LikePattern.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/RuntimeFunctions.h"
#include "platform/db/oracle/runtime/SqlFunction.h"
#include "platform/db/oracle/runtime/TextBuffer.h"
#include "platform/db/oracle/runtime/Utf8.h"

#include <QChar>

#include <algorithm>
#include <string>

namespace zdb::oracle {

namespace {

using namespace sql;

constexpr std::int64_t kMaxPadLength = 32767; // longest text LPAD/RPAD build (PL/SQL's limit)

// With one side empty the other goes straight to the result, skipping the copy through the buffer.
// With both empty the first branch passes on b, which is empty too.
void concat(sqlite3_context *ctx, int, sqlite3_value **argv) {
    const Session &s = session(ctx);
    const Text a(argv[0], s);
    const Text b(argv[1], s);
    if (a.view().empty()) {
        return resultText(ctx, b.view());
    }
    if (b.view().empty()) {
        return resultText(ctx, a.view());
    }
    TextBuffer out;
    out.append(a.view());
    out.append(b.view());
    resultText(ctx, out.view());
}

// a || b || c ...: NULL counts as the empty text, as in each step of the pairwise form.
void concatChain(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    const Session &s = session(ctx);
    TextBuffer out;
    for (int i = 0; i < argc; ++i) {
        out.append(Text(argv[i], s).view());
    }
    resultText(ctx, out.view());
}

// Matching is left to LikePattern; this function settles NULLs and the optional third argument
// first. A NULL in any argument, the escape included, gives NULL rather than 0, so the row is
// neither a match nor a mismatch.
void like(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Text value(argv[0], s);
    const Text pattern(argv[1], s);
    if (value.view().empty() || pattern.view().empty()) {
        return sqlite3_result_null(ctx); // '' is NULL
    }
    char32_t escape = 0;
    // Kept apart from escape because 0 is itself a code point that decode can return, so the value
    // alone could not say that no escape was given.
    bool hasEscape = false;
    if (argc == 3) {
        const Text esc(argv[2], s);
        // Counted in characters, so a multi-byte escape such as 'é' is accepted. An empty one
        // counts 0 and raises the error as well.
        if (utf8::countChars(esc.view()) != 1) {
            throw OraError(ora::kEscapeLength);
        }
        std::size_t pos = 0;
        escape = utf8::decode(esc.view(), pos);
        hasEscape = true;
    }
    sqlite3_result_int(ctx, LikePattern(pattern.view(), hasEscape, escape).matches(value.view()));
}

// ASCII letters are mapped by arithmetic; other characters are decoded, mapped by Qt one code
// point to one, and encoded again. The result is built separately because the byte length can
// change: 'ı' (two bytes) becomes 'I' (one byte).
template <bool Upper>
void changeCase(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0])) {
        return sqlite3_result_null(ctx);
    }
    const Text text(argv[0], session(ctx));
    const std::string_view in = text.view();
    TextBuffer out;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const auto byte = static_cast<unsigned char>(in[pos]);
        if (byte < 0x80) {
            char c = static_cast<char>(byte);
            if (Upper && c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            } else if (!Upper && c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            out.append(c);
            ++pos;
            continue;
        }
        // decode moves pos past the whole sequence, by at least one byte even on malformed input,
        // so the loop ends.
        const char32_t cp = utf8::decode(in, pos);
        const char32_t mapped = Upper ? QChar::toUpper(cp) : QChar::toLower(cp);
        char encoded[4];
        out.append(std::string_view(encoded, utf8::encode(mapped, encoded)));
    }
    resultText(ctx, out.view());
}

// Works out start and count in characters, then turns both into byte offsets. SUBSTR('abcdef', 2,
// 3): start 2, count min(5, 3) = 3, from 1, to 4, giving 'bcd'.
void substr(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Text text(argv[0], s);
    const std::string_view t = text.view();
    const auto length = static_cast<std::int64_t>(utf8::countChars(t));
    std::int64_t start = wholeNumber(argv[1], s);
    if (start == 0) {
        start = 1;
    } else if (start < 0) {
        // A negative start counts from the end: -3 in 'abcdef' is 6 - 3 + 1 = 4, which gives
        // 'def'.
        start = length + start + 1;
    }
    // Also covers empty text: its length is 0, so no start can pass.
    if (start < 1 || start > length) {
        return sqlite3_result_null(ctx);
    }
    std::int64_t count = length - start + 1;
    if (argc == 3) {
        const std::int64_t wanted = wholeNumber(argv[2], s);
        if (wanted < 1) {
            return sqlite3_result_null(ctx);
        }
        // A length beyond the end is cut to what is left, so the text's tail comes back instead of
        // an error.
        count = std::min(count, wanted);
    }
    const std::size_t from = utf8::offsetOfChar(t, static_cast<std::size_t>(start - 1));
    // Counted from the substring's own start, so the characters before it are not walked twice.
    const std::size_t to =
        from + utf8::offsetOfChar(t.substr(from), static_cast<std::size_t>(count));
    resultText(ctx, t.substr(from, to - from));
}

void length(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0])) {
        return sqlite3_result_null(ctx);
    }
    const Text text(argv[0], session(ctx));
    // A value that is not an SQL NULL can still be the empty text, which has length NULL here, not
    // 0.
    if (text.view().empty()) {
        return sqlite3_result_null(ctx);
    }
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(utf8::countChars(text.view())));
}

// Searches by bytes and converts only at the edges: the starting position from characters to a
// byte offset, the match from a byte offset back to a character position. A failed search gives 0,
// a NULL or empty argument gives NULL.
void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Text text(argv[0], s);
    const Text sought(argv[1], s);
    const std::string_view t = text.view();
    const std::string_view needle = sought.view();
    if (t.empty() || needle.empty()) {
        return sqlite3_result_null(ctx);
    }
    const std::int64_t position = argc >= 3 ? wholeNumber(argv[2], s) : 1;
    const std::int64_t occurrence = argc >= 4 ? wholeNumber(argv[3], s) : 1;
    // Checked before the position, so an occurrence below 1 raises the error even where position 0
    // would give 0. Past this point both search loops run at least once, which is what sets `at`.
    if (occurrence < 1) {
        std::string message = ora::kArgumentOutOfRange;
        // The message text must contain "%s": without it find gives npos and replace throws
        // std::out_of_range.
        message.replace(message.find("%s"), 2, std::to_string(occurrence));
        throw OraError(message);
    }
    if (position == 0) {
        return sqlite3_result_int(ctx, 0);
    }
    const auto length = static_cast<std::int64_t>(utf8::countChars(t));
    std::int64_t found = 0;
    std::size_t at = std::string_view::npos;
    if (position > 0) {
        if (position > length) {
            return sqlite3_result_int(ctx, 0);
        }
        std::size_t from = utf8::offsetOfChar(t, static_cast<std::size_t>(position - 1));
        while (found < occurrence) {
            at = t.find(needle, from);
            if (at == std::string_view::npos) {
                return sqlite3_result_int(ctx, 0);
            }
            ++found;
            from = utf8::next(t, at); // occurrences may overlap
        }
    } else {
        // From the end: the last occurrence starting at or before that character.
        const std::int64_t startChar = length + position + 1;
        // INSTR('banana', 'an', -1, 2): startChar is 6 and from is 5; rfind hits offset 3, then
        // from 2 it hits offset 1, so the result is 2. Position -7 gives startChar 0, before the
        // text, hence 0.
        if (startChar < 1) {
            return sqlite3_result_int(ctx, 0);
        }
        std::size_t from = utf8::offsetOfChar(t, static_cast<std::size_t>(startChar - 1));
        while (found < occurrence) {
            at = t.rfind(needle, from);
            if (at == std::string_view::npos) {
                return sqlite3_result_int(ctx, 0);
            }
            ++found;
            // Nothing lies before offset 0. Going on would wrap at - 1 round to npos, and rfind
            // would search from the end again and count the same matches twice.
            if (at == 0 && found < occurrence) {
                return sqlite3_result_int(ctx, 0);
            }
            from = at - 1;
        }
    }
    // The characters before the match, plus one, make its 1-based position.
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(utf8::countChars(t.substr(0, at))) + 1);
}

// Whether the character in [pos, end) occurs in the set. Its bytes are sought as one piece, so a
// multi-byte character matches as a whole, not by a byte it shares with another.
bool inSet(std::string_view set, std::string_view text, std::size_t pos, std::size_t end) {
    return set.find(text.substr(pos, end - pos)) != std::string_view::npos;
}

// Narrows a view from either end without copying: LTRIM('xyxabc', 'xy') drops 'x', 'y', 'x' and
// stops at 'a'. Set members may come in any order and number.
template <bool Left, bool Right>
void trimSet(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Text text(argv[0], s);
    std::string_view t = text.view();
    std::string_view set = " ";
    // The one-argument form has no set, so argv[0] merely fills the constructor's place and `set`
    // stays a blank. Declared at function level because `set` views its text in both loops below.
    const Text setText(argc == 2 ? argv[1] : argv[0], s);
    if (argc == 2) {
        set = setText.view();
        if (set.empty()) {
            return sqlite3_result_null(ctx);
        }
    }
    if (Left) {
        std::size_t pos = 0;
        while (pos < t.size()) {
            const std::size_t next = utf8::next(t, pos);
            if (!inSet(set, t, pos, next)) {
                break;
            }
            pos = next;
        }
        t.remove_prefix(pos);
    }
    if (Right) {
        while (!t.empty()) {
            // Steps back over continuation bytes to the lead byte, so that a whole character is
            // tested and removed.
            std::size_t start = t.size() - 1;
            while (start > 0 && utf8::isContinuation(static_cast<unsigned char>(t[start]))) {
                --start;
            }
            if (!inSet(set, t, start, t.size())) {
                break;
            }
            t.remove_suffix(t.size() - start);
        }
    }
    resultText(ctx, t);
}

template <bool Left>
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Text text(argv[0], s);
    // A larger width is capped, not refused, which also bounds the fill loop and the buffer.
    const std::int64_t wanted = std::min(wholeNumber(argv[1], s), kMaxPadLength);
    const Text padText(argc == 3 ? argv[2] : argv[0], s);
    const std::string_view padding = argc == 3 ? padText.view() : std::string_view(" ");
    const std::string_view t = text.view();
    // Empty padding has to stop here: the fill loop reads a character of it on each pass.
    if (wanted < 1 || t.empty() || padding.empty()) {
        return sqlite3_result_null(ctx);
    }
    const auto length = static_cast<std::int64_t>(utf8::countChars(t));
    // Both LPAD and RPAD keep the beginning when the text is too long: width 3 turns 'abcdef' into
    // 'abc'.
    if (length >= wanted) {
        return resultText(ctx,
                          t.substr(0, utf8::offsetOfChar(t, static_cast<std::size_t>(wanted))));
    }
    TextBuffer out;
    if (!Left) {
        out.append(t);
    }
    std::int64_t missing = wanted - length;
    std::size_t pos = 0;
    // One character per pass, starting the padding over at its end: LPAD('7', 6, 'ab') lacks 5, so
    // it writes 'ababa' and then '7'.
    while (missing > 0) {
        const std::size_t next = utf8::next(padding, pos);
        out.append(padding.substr(pos, next - pos));
        pos = next == padding.size() ? 0 : next;
        --missing;
    }
    if (Left) {
        out.append(t);
    }
    resultText(ctx, out.view());
}

// Only a NULL first argument makes the result NULL at once. An empty search text returns the text
// as it is, and a missing or empty replacement deletes the matches.
void replace(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (isNull(argv[0])) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Text text(argv[0], s);
    const Text from(argv[1], s);
    const Text to(argc == 3 ? argv[2] : argv[1], s);
    const std::string_view t = text.view();
    const std::string_view a = from.view();
    const std::string_view b = argc == 3 ? to.view() : std::string_view();
    // An empty search text would match at pos each time without moving it, and the loop below
    // would not end.
    if (a.empty()) {
        return resultText(ctx, t);
    }
    TextBuffer out;
    std::size_t pos = 0;
    // The search resumes behind each match and reads only the source, so matches do not overlap
    // and inserted text is not searched: REPLACE('aaa', 'aa', 'b') gives 'ba'.
    for (std::size_t at = t.find(a); at != std::string_view::npos; at = t.find(a, pos)) {
        out.append(t.substr(pos, at - pos));
        out.append(b);
        pos = at + a.size();
    }
    out.append(t.substr(pos));
    resultText(ctx, out.view());
}

// One row per accepted argument count. The functions rely on it when they index argv: instr reads
// argv[3] only when argc is 4, and pad or replace take argv[2] only when argc is 3. A new row
// needs a function that handles its count.
constexpr Implementation kImplementations[] = {
    {RuntimeFunction::Concat, 2, true, guarded<concat>},
    {RuntimeFunction::Concat, -1, true, guarded<concatChain>},
    {RuntimeFunction::Like, 2, true, guarded<like>},
    {RuntimeFunction::Like, 3, true, guarded<like>},
    {RuntimeFunction::Upper, 1, true, guarded<changeCase<true>>},
    {RuntimeFunction::Lower, 1, true, guarded<changeCase<false>>},
    {RuntimeFunction::Substr, 2, true, guarded<substr>},
    {RuntimeFunction::Substr, 3, true, guarded<substr>},
    {RuntimeFunction::Length, 1, true, guarded<length>},
    {RuntimeFunction::Instr, 2, true, guarded<instr>},
    {RuntimeFunction::Instr, 3, true, guarded<instr>},
    {RuntimeFunction::Instr, 4, true, guarded<instr>},
    {RuntimeFunction::Trim, 1, true, guarded<trimSet<true, true>>},
    {RuntimeFunction::Ltrim, 1, true, guarded<trimSet<true, false>>},
    {RuntimeFunction::Ltrim, 2, true, guarded<trimSet<true, false>>},
    {RuntimeFunction::Rtrim, 1, true, guarded<trimSet<false, true>>},
    {RuntimeFunction::Rtrim, 2, true, guarded<trimSet<false, true>>},
    {RuntimeFunction::Lpad, 2, true, guarded<pad<true>>},
    {RuntimeFunction::Lpad, 3, true, guarded<pad<true>>},
    {RuntimeFunction::Rpad, 2, true, guarded<pad<false>>},
    {RuntimeFunction::Rpad, 3, true, guarded<pad<false>>},
    {RuntimeFunction::Replace, 2, true, guarded<replace>},
    {RuntimeFunction::Replace, 3, true, guarded<replace>},
};

static_assert(inRuntimeTable(kImplementations));

} // namespace

// The span points at a constant array with static storage, so callers may keep it for the life of
// the program.
std::span<const sql::Implementation> textFunctions() {
    return kImplementations;
}

} // namespace zdb::oracle
