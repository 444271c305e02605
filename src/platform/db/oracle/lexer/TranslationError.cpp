// Line and column of an error's span, counted the way an editor shows them.
#include "platform/db/oracle/lexer/TranslationError.h"

namespace zdb::oracle {

TranslationError::TranslationError(SourceSpan span, std::string message)
    : std::runtime_error(message)
    , span_(span)
    , message_(std::move(message)) {}

TranslationError::TranslationError(SourceSpan span, std::string message, int line, int column)
    : std::runtime_error(message + " (line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ")")
    , span_(span)
    , message_(std::move(message))
    , line_(line)
    , column_(column) {}

TranslationError TranslationError::located(std::string_view source) const {
    int line = 1;
    int column = 1;
    const std::size_t end = span_.offset < source.size() ? span_.offset : source.size();
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(source[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) { // count characters, not UTF-8 continuation bytes
            ++column;
        }
    }
    return TranslationError(span_, message_, line, column);
}

} // namespace zdb::oracle
