// Expression rules, by Oracle's precedence from the loosest: OR, AND, NOT, comparisons
// (=, <>, <, <=, >, >=, IS NULL, LIKE, BETWEEN, IN), then + - || (one level, left to
// right), then * /, then unary + -, then primaries.
#include "platform/db/oracle/lexer/Lexer.h"
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

namespace zdb::oracle {
namespace {

// Reads one expression from the token stream and builds its tree by recursive descent.
// expression() opens a nesting level and goes down through the OR, AND, NOT, comparison, additive,
// multiplicative and sign rules to primary(), which comes back up to expression() for parentheses,
// call arguments and the parts of a CASE. The rules share the token cursor and the nesting depth,
// so a rule leaves a token it cannot use for its caller to judge. Runs of binary operators are
// handed to chain() and most other compound nodes to grown(); both set the node's height and
// refuse a tree over the limit.
Op comparisonOp(TokenKind k) {
    switch (k) {
    case TokenKind::Eq:
        return Op::Eq;
    case TokenKind::Ne:
        return Op::Ne;
    case TokenKind::Lt:
        return Op::Lt;
    case TokenKind::Le:
        return Op::Le;
    case TokenKind::Gt:
        return Op::Gt;
    case TokenKind::Ge:
        return Op::Ge;
    // None tells comparison() that no operator stands here, so it goes on to try IS, LIKE, BETWEEN
    // and IN.
    default:
        return Op::None;
    }
}

// The length test comes first because the later tests index fixed positions. For example,
// 2024-1-05 has nine characters and is refused at once, while 2024-13-01 passes the shape test and
// is refused for month 13.
bool validDateLiteral(std::string_view v) {
    // YYYY-MM-DD as ANSI date literals are written
    if (v.size() != 10 || v[4] != '-' || v[7] != '-') {
        return false;
    }
    // These are the positions around the two dashes at 4 and 7. Once they are known to hold
    // digits, subtracting '0' below gives 0 to 9, so "07" becomes 0 * 10 + 7 = 7.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (v[i] < '0' || v[i] > '9') {
            return false;
        }
    }
    const int month = (v[5] - '0') * 10 + (v[6] - '0');
    const int day = (v[8] - '0') * 10 + (v[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

// Each re-entry from parentheses, an argument or a CASE part costs a level here, while the
// operator rules below it cost none of their own. The level is given back when the method returns.
ExprPtr Parser::expression() {
    const Level level(*this);
    return orCondition();
}

// Operands are gathered flat and joined in one go: a OR b OR c gives three operands and two
// operators to a single chain() call. The final true allows chain() to regroup a long run into a
// balanced tree, which does not change the result of OR.
ExprPtr Parser::orCondition() {
    ExprPtr first = andCondition();
    if (!atKeyword(Keyword::Or)) {
        return first; // the common case, without the lists
    }
    std::vector<ExprPtr> operands;
    std::vector<Op> ops;
    operands.push_back(std::move(first));
    while (acceptKeyword(Keyword::Or)) {
        ops.push_back(Op::Or);
        operands.push_back(andCondition());
    }
    return chain(std::move(operands), ops, true);
}

// Works as orCondition() does, one step tighter. The AND inside a BETWEEN never gets here, because
// comparison() consumes it: in x BETWEEN 1 AND 5 AND y = 2 this loop sees only the second AND.
ExprPtr Parser::andCondition() {
    ExprPtr first = notCondition();
    if (!atKeyword(Keyword::And)) {
        return first;
    }
    std::vector<ExprPtr> operands;
    std::vector<Op> ops;
    operands.push_back(std::move(first));
    while (acceptKeyword(Keyword::And)) {
        ops.push_back(Op::And);
        operands.push_back(notCondition());
    }
    return chain(std::move(operands), ops, true);
}

// The operand is another notCondition(), so NOT NOT a nests twice, and NOT a = b negates the whole
// comparison because the recursion ends in comparison().
ExprPtr Parser::notCondition() {
    if (atKeyword(Keyword::Not)) {
        // Opened before the recursion, so a long run of NOT reaches the limit while it is being
        // read and not after the stack has already grown.
        const Level level(*this, kPrefixWeight);
        const SourceSpan start = advance().span;
        ExprPtr operand = notCondition();
        auto e = std::make_unique<Expr>(ExprKind::Unary, SourceSpan::cover(start, operand->span));
        e->op = Op::Not;
        e->args.push_back(std::move(operand));
        return grown(std::move(e));
    }
    return comparison();
}

// Reads at most one comparison or condition after the left operand. It does not loop, so in a = b
// = c the second = is left for the callers, none of which takes it as an operator.
ExprPtr Parser::comparison() {
    ExprPtr left = additive();
    const Op op = comparisonOp(peek().kind);
    if (op != Op::None) {
        advance();
        if (atKeyword(Keyword::Any) || atKeyword(Keyword::All) || atWord("SOME")) {
            unsupported(peek().span, "A comparison with ANY, SOME or ALL");
        }
        std::vector<ExprPtr> operands;
        operands.push_back(std::move(left));
        operands.push_back(additive());
        // With one operator and two operands, chain() makes a single Binary node whose height is
        // that of the taller operand plus one.
        return chain(std::move(operands), {op}, false);
    }
    if (acceptKeyword(Keyword::Is)) {
        auto e = std::make_unique<Expr>(ExprKind::IsNull, left->span);
        e->negated = acceptKeyword(Keyword::Not);
        expectKeyword(Keyword::Null, "ORA-00908: missing NULL keyword");
        // The span has to be taken before left is moved into the arguments on the next line; after
        // the move left is null.
        e->span = spanFrom(left->span);
        e->args.push_back(std::move(left));
        return grown(std::move(e));
    }
    bool negated = false;
    // NOT is consumed only when the next token shows that it belongs to LIKE, BETWEEN or IN.
    // Otherwise it stays in the stream and the left operand is returned alone. Once it is
    // consumed, one of the three branches below must match, so the flag cannot get lost.
    if (atKeyword(Keyword::Not) && (atKeyword(Keyword::Like, 1) || atKeyword(Keyword::Between, 1) ||
                                    atKeyword(Keyword::In, 1))) {
        advance();
        negated = true;
    }
    if (acceptKeyword(Keyword::Like)) {
        auto e = std::make_unique<Expr>(ExprKind::Like, left->span);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(additive());
        // ESCAPE adds a third argument, so the number of arguments, two or three, tells whether it
        // was written.
        if (acceptKeyword(Keyword::Escape)) {
            e->args.push_back(additive());
        }
        e->span = spanFrom(e->args.front()->span);
        return grown(std::move(e));
    }
    if (acceptKeyword(Keyword::Between)) {
        auto e = std::make_unique<Expr>(ExprKind::Between, left->span);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // Both bounds are read with additive(), which stops at AND. Reading them with expression()
        // would swallow the AND between the bounds as a logical operator. The arguments end up as
        // value, low bound, high bound.
        e->args.push_back(additive());
        expectKeyword(Keyword::And, "ORA-00905: missing keyword AND");
        e->args.push_back(additive());
        e->span = spanFrom(e->args.front()->span);
        return grown(std::move(e));
    }
    if (acceptKeyword(Keyword::In)) {
        expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
        ExprPtr e;
        // Stays 0 for a plain list. For a subquery it carries the query's height to grown(), which
        // otherwise looks only at the arguments and would miss the query.
        int queryHeight = 0;
        if (atKeyword(Keyword::Select)) {
            e = std::make_unique<Expr>(ExprKind::InQuery, left->span);
            // This level ends with the branch, so its weight is off the depth again before grown()
            // checks the finished node.
            const Level level(*this, kConditionQueryWeight);
            e->query = measured([&] { return query(); }, queryHeight);
        } else {
            e = std::make_unique<Expr>(ExprKind::InList, left->span);
            // Reserves the first slot so that the list values can be appended behind it. The left
            // operand cannot be moved in yet, because its span is still needed once the closing
            // parenthesis has been read.
            e->args.push_back(nullptr); // the value, set below
            // At least one value is required: for IN () the call reaches primary() on the closing
            // parenthesis and ends in the missing expression error.
            do {
                e->args.push_back(additive());
            } while (acceptKind(TokenKind::Comma));
        }
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
        e->negated = negated;
        e->span = spanFrom(left->span);
        // Either way the tested value ends up as the first argument. A list has its members after
        // it, while a subquery is held in the query field and leaves the value as the sole
        // argument.
        if (e->kind == ExprKind::InList) {
            e->args.front() = std::move(left);
        } else {
            e->args.push_back(std::move(left));
        }
        return grown(std::move(e), queryHeight);
    }
    return left;
}

// Plus, minus and || share one loop because they have equal precedence. In a - b || c the
// operators are Sub and Concat in one chain, read as (a - b) || c.
ExprPtr Parser::additive() {
    ExprPtr first = multiplicative();
    if (!atKind(TokenKind::Plus) && !atKind(TokenKind::Minus) && !atKind(TokenKind::Concat)) {
        return first;
    }
    std::vector<ExprPtr> operands;
    std::vector<Op> ops;
    operands.push_back(std::move(first));
    for (;;) {
        if (atKind(TokenKind::Plus)) {
            ops.push_back(Op::Add);
        } else if (atKind(TokenKind::Minus)) {
            ops.push_back(Op::Sub);
        } else if (atKind(TokenKind::Concat)) {
            ops.push_back(Op::Concat);
        } else {
            break;
        }
        advance();
        operands.push_back(multiplicative());
    }
    // + and || regroup freely (the operands are converted one by one either way); - does not.
    const bool associative = !ops.empty() && ops.front() != Op::Sub;
    // Looking at the first operator is enough, because chain() regroups only when all operators
    // are the same. In a + b - c the flag is true, but the mixed operators still keep the tree
    // left-deep.
    return chain(std::move(operands), ops, associative);
}

// Same scheme as additive(), with signed primaries as operands.
ExprPtr Parser::multiplicative() {
    ExprPtr first = unary();
    if (!atKind(TokenKind::Star) && !atKind(TokenKind::Slash)) {
        return first;
    }
    std::vector<ExprPtr> operands;
    std::vector<Op> ops;
    operands.push_back(std::move(first));
    for (;;) {
        if (atKind(TokenKind::Star)) {
            ops.push_back(Op::Mul);
        } else if (atKind(TokenKind::Slash)) {
            ops.push_back(Op::Div);
        } else {
            break;
        }
        advance();
        operands.push_back(unary());
    }
    // Only a run of * may be regrouped. a / b / c has to stay (a / b) / c, since a / (b / c) is a
    // different value.
    const bool associative = !ops.empty() && ops.front() == Op::Mul;
    return chain(std::move(operands), ops, associative);
}

// A sign binds tighter than * and /, so -a * b is (-a) * b. A signed number is not folded into a
// literal here: -5 becomes a Neg node over the Number 5, a form that rowCountValue() relies on.
ExprPtr Parser::unary() {
    if (atKind(TokenKind::Minus) || atKind(TokenKind::Plus)) {
        const Level level(*this, kPrefixWeight);
        const Token &t = advance();
        ExprPtr operand = unary();
        auto e = std::make_unique<Expr>(ExprKind::Unary, SourceSpan::cover(t.span, operand->span));
        e->op = t.kind == TokenKind::Minus ? Op::Neg : Op::Plus;
        e->args.push_back(std::move(operand));
        return grown(std::move(e));
    }
    return primary();
}

// Two switches decide the case: the first by the kind of token, the second by keyword for plain
// words. What neither claims is taken as the start of a name or call, unless the word is reserved.
ExprPtr Parser::primary() {
    const Token &t = peek();
    switch (t.kind) {
    case TokenKind::Number: {
        advance();
        auto e = std::make_unique<Expr>(ExprKind::Number, t.span);
        // The digits are kept as written and not converted, so no precision is lost at this stage.
        e->text = std::string(textOf(t));
        return e;
    }
    case TokenKind::String: {
        advance();
        std::string value = unquoteString(textOf(t));
        // Oracle treats a zero-length text literal as NULL, so the node says so from the start and
        // later code need not test for an empty text.
        auto e = std::make_unique<Expr>(value.empty() ? ExprKind::Null : ExprKind::String, t.span);
        e->text = std::move(value);
        return e;
    }
    case TokenKind::Bind: {
        advance();
        auto e = std::make_unique<Expr>(ExprKind::Bind, t.span);
        // Drops the one-character marker before the name. The rest is upper-cased, so :id and :ID
        // name the same bind.
        const std::string_view name = textOf(t).substr(1);
        e->text = upperName(name);
        return e;
    }
    case TokenKind::LParen:
        return parenthesized();
    case TokenKind::QuotedIdentifier:
        return nameOrCall();
    case TokenKind::Word:
        break;
    default:
        fail(t, "ORA-00936: missing expression");
    }
    switch (t.keyword) {
    case Keyword::Null:
        advance();
        return std::make_unique<Expr>(ExprKind::Null, t.span);
    case Keyword::Sysdate:
        advance();
        return std::make_unique<Expr>(ExprKind::Sysdate, t.span);
    case Keyword::Date: {
        advance();
        // After DATE a text literal is mandatory, so the word cannot serve as a column name here.
        const Token &lit = expectKind(TokenKind::String, "ORA-00936: missing expression");
        auto e = std::make_unique<Expr>(ExprKind::DateLiteral, SourceSpan::cover(t.span, lit.span));
        e->text = unquoteString(textOf(lit));
        if (!validDateLiteral(e->text)) {
            // The error is placed on the literal and not on the DATE keyword, since the literal is
            // what has to change.
            throw TranslationError(lit.span, "ORA-01861: literal does not match format string");
        }
        return e;
    }
    case Keyword::Case:
        return caseExpression();
    case Keyword::Exists: {
        advance();
        expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
        auto e = std::make_unique<Expr>(ExprKind::Exists, t.span);
        int queryHeight = 0;
        // Unlike the level in the IN branch, this one lasts until the return, so its weight is
        // still part of the depth when grown() checks the node.
        const Level level(*this, kConditionQueryWeight);
        e->query = measured([&] { return query(); }, queryHeight);
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
        e->span = spanFrom(t.span);
        return grown(std::move(e), queryHeight);
    }
    // Must be caught ahead of the test for reserved words below; nameOrCall() has its own handling
    // for this word.
    case Keyword::Rowid:
        return nameOrCall();
    case Keyword::Rownum:
        advance();
        return std::make_unique<Expr>(ExprKind::Rownum, t.span);
    case Keyword::Prior: {
        advance();
        auto e = std::make_unique<Expr>(ExprKind::Prior, t.span);
        // The operand is a primary, so PRIOR a + 1 means (PRIOR a) + 1.
        e->args.push_back(primary());
        e->span = spanFrom(t.span);
        return grown(std::move(e));
    }
    // This keyword value stands for a group of reserved words, so LEVEL has to be recognised by
    // its text. The others drop out to the reserved test.
    case Keyword::OtherReserved:
        if (upperName(textOf(t)) == "LEVEL") {
            advance();
            return std::make_unique<Expr>(ExprKind::Level, t.span);
        }
        break;
    case Keyword::User:
        unsupported(t.span, std::string(upperName(textOf(t))));
    default:
        break;
    }
    // A reserved word cannot begin a name, so meeting one here means that an operand was expected
    // and is absent.
    if (t.reserved) {
        fail(t, "ORA-00936: missing expression");
    }
    return nameOrCall();
}

// Plain parentheses make no node of their own: the inner expression is returned, and the shape of
// the tree already holds the grouping. A doubled ((SELECT ...)) passes through expression() and
// comes back here for the inner pair.
ExprPtr Parser::parenthesized() {
    const SourceSpan start = advance().span;
    if (atKeyword(Keyword::Select)) {
        auto e = std::make_unique<Expr>(ExprKind::ScalarQuery, start);
        int queryHeight = 0;
        const Level level(*this, kScalarQueryWeight);
        e->query = measured([&] { return query(); }, queryHeight);
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
        e->span = spanFrom(start);
        return grown(std::move(e), queryHeight);
    }
    ExprPtr inner = expression();
    // Tested before the closing parenthesis is demanded, so that (a, b) gets a message about lists
    // and not one about a missing parenthesis.
    if (atKind(TokenKind::Comma)) {
        unsupported(peek().span, "An expression list in parentheses");
    }
    expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    // The span grows to the parentheses, so a derived column name keeps them.
    inner->span = spanFrom(start);
    return inner;
}

// Reads the dotted name first and then decides by what follows: a star, the (+) mark, an argument
// list, or nothing. Words with a special meaning are recognised only as a single unquoted part, so
// a quoted or qualified name of the same spelling stays an ordinary name.
ExprPtr Parser::nameOrCall() {
    const SourceSpan start = peek().span;
    std::vector<Identifier> parts;
    auto namePart = [&](bool first) {
        const Token &t = peek();
        // ROWID is accepted in any position, as in t.ROWID, and has to come before the reserved
        // test that would refuse it after a dot.
        if (t.kind == TokenKind::Word && t.keyword == Keyword::Rowid) {
            advance();
            parts.push_back({"ROWID", false, t.span});
        } else if (!first && t.kind == TokenKind::Word && t.reserved) {
            fail(t, "ORA-00904: invalid identifier");
        } else {
            parts.push_back(identifier("identifier"));
        }
    };
    namePart(true);
    while (atKind(TokenKind::Dot)) {
        advance();
        // A star ends the name, so in t.* the parts hold just the qualifier. A bare * is handled
        // by selectItem().
        if (atKind(TokenKind::Star)) {
            advance();
            auto e = std::make_unique<Expr>(ExprKind::Star, spanFrom(start));
            e->parts = std::move(parts);
            return e;
        }
        namePart(false);
    }
    // Has to be tried before the argument list: callArguments() would read the + as a sign and
    // then fail on the closing parenthesis for want of an operand.
    if (atKind(TokenKind::LParen) && atKind(TokenKind::Plus, 1) && atKind(TokenKind::RParen, 2)) {
        advance();
        advance();
        advance();
        auto e = std::make_unique<Expr>(ExprKind::Name, spanFrom(start));
        e->parts = std::move(parts);
        e->outerJoin = true;
        return e;
    }
    if (atKind(TokenKind::LParen)) {
        auto e = std::make_unique<Expr>(ExprKind::Call, start);
        e->parts = std::move(parts);
        // A reference into the node's own parts, so they must not change while it is in use. It
        // names the last part, and for pkg.trim that is trim too, which is why each special case
        // also checks that there is a single part.
        const std::string &fn = e->parts.back().name;
        if (e->parts.size() == 1 && !e->parts[0].quoted &&
            (fn == "CAST" || fn == "EXTRACT" || fn == "TRIM" || fn == "TREAT")) {
            // TRIM(x) is fine; the keyword forms are not
            if (fn != "TRIM" || atWord("LEADING", 1) || atWord("TRAILING", 1) ||
                atWord("BOTH", 1)) {
                unsupported(e->parts[0].span, "The " + fn + " syntax");
            }
            // The cursor is still on the opening parenthesis, so offset 1 is the first token of
            // the argument and offset 2 the one after it. For TRIM('x' FROM s) that is FROM.
            if (atKeyword(Keyword::From, 2)) { // TRIM(c FROM s)
                unsupported(e->parts[0].span, "TRIM(character FROM text)");
            }
        }
        {
            // DECODE is written as a CASE.
            const bool decode = e->parts.size() == 1 && !e->parts[0].quoted && fn == "DECODE";
            // The weight follows the form that is written out, so a DECODE costs as much as the
            // CASE it turns into. The block closes this level before window() opens its own.
            const Level level(*this, decode ? kCaseWeight : kCallWeight);
            callArguments(*e);
        }
        // OVER counts as a window only with a parenthesis after it. Just the word is consumed
        // here, because window() expects the parenthesis itself.
        if (atWord("OVER") && atKind(TokenKind::LParen, 1)) {
            advance();
            e->over = window();
        }
        e->span = spanFrom(start);
        if (e->parts.size() == 1 && !e->parts[0].quoted && fn == "SYS_CONNECT_BY_PATH") {
            // The separator must be a text literal. An empty one has already become a Null node in
            // primary() and is therefore refused as well.
            if (e->args.size() != 2 || e->args[1]->kind != ExprKind::String) {
                fail(tokens_[pos_ - 1], "ORA-30003: illegal parameter in SYS_CONNECT_BY_PATH "
                                        "function (a text literal separator)");
            }
            // Only the kind changes; the name and both arguments stay where the call put them.
            e->kind = ExprKind::SysConnectByPath;
        }
        if (atWord("KEEP") || atWord("WITHIN")) {
            unsupported(peek().span, "An aggregate with KEEP or WITHIN GROUP");
        }
        return grown(std::move(e));
    }
    if (parts.size() == 1 && !parts[0].quoted &&
        (parts[0].name == "CONNECT_BY_ISLEAF" || parts[0].name == "CONNECT_BY_ISCYCLE")) {
        unsupported(parts[0].span, parts[0].name);
    }
    // This is a prefix operator that has been read as a name up to this point. Its operand is the
    // next primary, so a following + or * applies to the result.
    if (parts.size() == 1 && !parts[0].quoted && parts[0].name == "CONNECT_BY_ROOT") {
        auto e = std::make_unique<Expr>(ExprKind::ConnectByRoot, start);
        e->args.push_back(primary());
        e->span = spanFrom(start);
        return grown(std::move(e));
    }
    // CURRENT_DATE: the session's date and time, which here is the server's, as SYSDATE.
    if (parts.size() == 1 && !parts[0].quoted && parts[0].name == "CURRENT_DATE") {
        return std::make_unique<Expr>(ExprKind::Sysdate, spanFrom(start));
    }
    // No special meaning was found. The parts are kept as written and not resolved to a table or
    // column here.
    auto e = std::make_unique<Expr>(ExprKind::Name, spanFrom(start));
    e->parts = std::move(parts);
    return e;
}

// All clauses are optional, so OVER () gives a window with both lists empty.
std::unique_ptr<Window> Parser::window() {
    const Level level(*this, kCallWeight);
    expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
    auto w = std::make_unique<Window>();
    if (atWord("PARTITION")) {
        advance();
        expectKeyword(Keyword::By, "ORA-00924: missing BY keyword");
        do {
            w->partitionBy.push_back(expression());
        } while (acceptKind(TokenKind::Comma));
    }
    if (acceptKeyword(Keyword::Order)) {
        expectKeyword(Keyword::By, "ORA-00924: missing BY keyword");
        do {
            w->orderBy.push_back(orderItem());
        } while (acceptKind(TokenKind::Comma));
    }
    if (atWord("ROWS") || atWord("RANGE")) {
        unsupported(peek().span, "A windowing clause (ROWS/RANGE)");
    }
    expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    return w;
}

// Fills the given call in place. f() leaves the arguments empty, f(*) sets only the star flag, and
// otherwise at least one argument must follow.
void Parser::callArguments(Expr &call) {
    expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
    if (acceptKind(TokenKind::RParen)) {
        return;
    }
    // The star counts only when the parenthesis closes right after it. In other positions it would
    // reach primary() and be refused as a missing expression.
    if (atKind(TokenKind::Star) && atKind(TokenKind::RParen, 1)) {
        advance();
        advance();
        call.star = true;
        return;
    }
    if (acceptKeyword(Keyword::Distinct) || acceptKeyword(Keyword::Unique)) {
        call.distinct = true;
    } else {
        // ALL is the default, so it is consumed and leaves no trace in the node.
        acceptKeyword(Keyword::All);
    }
    do {
        if (atKind(TokenKind::Bind) || atIdentifier()) {
            // The arrow of a named argument can arrive as two tokens, = and >. It has to be caught
            // before expression(), which would take the = as a comparison and then fail on the >.
            if (atKind(TokenKind::Assign, 1) ||
                (atKind(TokenKind::Eq, 1) && atKind(TokenKind::Gt, 2))) {
                unsupported(peek().span, "Named arguments (name => value)");
            }
        }
        call.args.push_back(expression());
    } while (acceptKind(TokenKind::Comma));
    expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
}

// The arguments form one flat list: the operand if there is one, then a condition and a result for
// each WHEN, then the ELSE value. CASE x WHEN 1 THEN 'a' ELSE 'b' END gives x, 1, 'a', 'b' with
// both flags set. Without the flags a reader of the node could not tell where the pairs begin and
// end.
ExprPtr Parser::caseExpression() {
    const Level level(*this, kCaseWeight);
    const SourceSpan start = advance().span;
    auto e = std::make_unique<Expr>(ExprKind::Case, start);
    if (!atKeyword(Keyword::When)) {
        e->hasOperand = true;
        e->args.push_back(expression());
    }
    // The loop below would accept zero branches, so the first WHEN is demanded here.
    if (!atKeyword(Keyword::When)) {
        fail(peek(), "ORA-00905: missing keyword WHEN");
    }
    while (acceptKeyword(Keyword::When)) {
        e->args.push_back(expression());
        expectKeyword(Keyword::Then, "ORA-00905: missing keyword THEN");
        e->args.push_back(expression());
    }
    if (acceptKeyword(Keyword::Else)) {
        e->hasElse = true;
        e->args.push_back(expression());
    }
    expectKeyword(Keyword::End, "ORA-00905: missing keyword END");
    e->span = spanFrom(start);
    return grown(std::move(e));
}

} // namespace zdb::oracle
