// MERGE INTO ... USING ... ON (...) with its WHEN MATCHED THEN UPDATE and WHEN NOT MATCHED THEN
// INSERT branches, in either order.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

namespace zdb::oracle {

// Parses a whole MERGE in one pass, from its keyword to the last branch, into a MergeStatement.
// Target, source and join condition come first in fixed order, and a loop then reads the WHEN
// branches. The matched and notMatched flags record which branches were seen; they refuse a repeat
// and, at the end, a statement with no branch at all. Names, expressions and assignments are left
// to the parser's other rules.
StatementPtr Parser::mergeStatement() {
    auto s = std::make_unique<MergeStatement>();
    const SourceSpan start = advance().span;
    expectKeyword(Keyword::Into, "ORA-00925: missing INTO keyword");
    s->target = dmlTarget();
    expectKeyword(Keyword::Using, "ORA-00905: missing keyword USING");
    s->source = fromItem();
    expectKeyword(Keyword::On, "ORA-00969: missing ON keyword");
    s->on = expression();
    // Each pass reads one branch, whichever comes first. Since each flag admits its branch once, a
    // third WHEN always ends in an error.
    while (acceptKeyword(Keyword::When)) {
        const bool negated = acceptKeyword(Keyword::Not);
        if (!atWord("MATCHED")) {
            fail(peek(), "ORA-00905: missing keyword MATCHED");
        }
        advance();
        expectKeyword(Keyword::Then, "ORA-00905: missing keyword THEN");
        if (!negated) {
            if (s->matched) {
                // The cursor is already past THEN, so the error is placed on the last token
                // consumed.
                fail(tokens_[pos_ - 1], "ORA-00905: WHEN MATCHED given twice");
            }
            s->matched = true;
            expectKeyword(Keyword::Update, "ORA-00905: missing keyword UPDATE");
            expectKeyword(Keyword::Set, "ORA-00971: missing SET keyword");
            do {
                assignment(s->assignments);
            } while (acceptKind(TokenKind::Comma));
            // This condition limits the update alone; the insert branch has its own below.
            if (acceptKeyword(Keyword::Where)) {
                s->updateWhere = expression();
            }
            if (atKeyword(Keyword::Delete)) {
                unsupported(peek().span, "MERGE ... DELETE WHERE");
            }
            // Skips the insert part below, which belongs to WHEN NOT MATCHED.
            continue;
        }
        if (s->notMatched) {
            fail(tokens_[pos_ - 1], "ORA-00905: WHEN NOT MATCHED given twice");
        }
        s->notMatched = true;
        expectKeyword(Keyword::Insert, "ORA-00905: missing keyword INSERT");
        // The column list is optional, and without it the columns stay empty.
        if (atKind(TokenKind::LParen)) {
            s->columns = columnList();
        }
        expectKeyword(Keyword::Values, "ORA-00926: missing VALUES keyword");
        expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
        do {
            s->values.push_back(expression());
        } while (acceptKind(TokenKind::Comma));
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
        if (acceptKeyword(Keyword::Where)) {
            s->insertWhere = expression();
        }
    }
    if (!s->matched && !s->notMatched) {
        fail(peek(), "ORA-00905: missing keyword WHEN");
    }
    s->span = spanFrom(start);
    return s;
}

} // namespace zdb::oracle
