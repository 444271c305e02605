// The one error type of the Oracle dialect's translator: a statement it cannot give Oracle's
// meaning (outside the supported subset, unknown names, type clashes, syntax). It keeps the
// span of the offending construct; the line and column text is added only at the outer edge,
// where the statement text is at hand.
#pragma once

#include "platform/db/oracle/lexer/SourceSpan.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace zdb::oracle {

class TranslationError : public std::runtime_error {
public:
    TranslationError(SourceSpan span, std::string message);

    SourceSpan span() const { return span_; }
    // The message without position ("ORA-00904: "X": invalid identifier").
    const std::string &message() const { return message_; }
    int line() const { return line_; }     // 1-based; 0 until located
    int column() const { return column_; } // 1-based, in characters; 0 until located

    // The same error with the line and column of its span in `source` in its text.
    TranslationError located(std::string_view source) const;

private:
    TranslationError(SourceSpan span, std::string message, int line, int column);

    SourceSpan span_;
    std::string message_;
    int line_ = 0;
    int column_ = 0;
};

} // namespace zdb::oracle
