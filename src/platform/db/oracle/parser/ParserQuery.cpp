// Query rules: set operations, query blocks, select items, FROM items with comma and ANSI
// joins, ORDER BY.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

namespace zdb::oracle {

// Parses a SELECT with its set operations, ordering and row limits into a Query. query() collects
// query blocks through setOperand() and then reads what applies to the whole result; queryBlock()
// reads the clauses of one SELECT in their fixed order and uses the select, FROM and expression
// rules for the parts. Subqueries in FROM, in conditions and in parentheses come back to query(),
// which opens a nesting level each time. While a block is built, simple ROWNUM comparisons are
// lifted out of its WHERE into a separate list of bounds.
std::unique_ptr<Query> Parser::query() {
    const Level level(*this, kQueryWeight);
    auto q = std::make_unique<Query>();
    const SourceSpan start = peek().span;
    q->blocks.push_back(setOperand());
    // The operators are stored flat and in order, with ops[i] between blocks[i] and blocks[i + 1],
    // so there is always one block more than there are operators.
    for (;;) {
        if (acceptKeyword(Keyword::Union)) {
            q->ops.push_back(acceptKeyword(Keyword::All) ? SetOp::UnionAll : SetOp::Union);
        } else if (acceptKeyword(Keyword::Minus)) {
            q->ops.push_back(SetOp::Minus);
        } else if (acceptKeyword(Keyword::Intersect)) {
            q->ops.push_back(SetOp::Intersect);
        } else {
            break;
        }
        q->blocks.push_back(setOperand());
    }
    if (acceptKeyword(Keyword::Order)) {
        const bool siblings = atWord("SIBLINGS");
        if (siblings) {
            // Ordering siblings needs a hierarchy, so it takes a single block with CONNECT BY. The
            // items then go to that block and not to the query's own ordering.
            if (q->blocks.size() != 1 || !q->blocks.front()->connectBy) {
                fail(peek(), "ORA-30929: ORDER SIBLINGS BY clause not allowed here");
            }
            advance();
        }
        expectKeyword(Keyword::By, "ORA-00924: missing BY keyword");
        do {
            (siblings ? q->blocks.front()->siblingsOrder : q->orderBy).push_back(orderItem());
        } while (acceptKind(TokenKind::Comma));
    }
    rowLimits(*q);
    q->span = spanFrom(start);
    return q;
}

std::unique_ptr<QueryBlock> Parser::setOperand() {
    if (atKind(TokenKind::LParen)) {
        const SourceSpan start = advance().span;
        std::unique_ptr<Query> inner = query();
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
        // A lone block without ordering or limits means the same with or without its parentheses,
        // so it can be lifted out of the inner query. Anything more would be lost, because only
        // the block is returned.
        if (inner->blocks.size() != 1 || !inner->orderBy.empty() || inner->fetch || inner->offset) {
            unsupported(spanFrom(start), "A parenthesized compound query or ORDER BY");
        }
        return std::move(inner->blocks.front());
    }
    return queryBlock();
}

std::unique_ptr<QueryBlock> Parser::queryBlock() {
    auto b = std::make_unique<QueryBlock>();
    const SourceSpan start = expectKeyword(Keyword::Select, "SELECT expected").span;
    if (acceptKeyword(Keyword::Distinct) || acceptKeyword(Keyword::Unique)) {
        b->distinct = true;
    } else {
        acceptKeyword(Keyword::All);
    }
    do {
        b->items.push_back(selectItem());
    } while (acceptKind(TokenKind::Comma));
    if (atKeyword(Keyword::Into)) {
        unsupported(peek().span, "SELECT ... INTO");
    }
    expectKeyword(Keyword::From, "ORA-00923: FROM keyword not found where expected");
    fromList(b->from);
    if (acceptKeyword(Keyword::Where)) {
        b->where = expression();
        // Runs as soon as the condition is read. If the WHERE held nothing but row bounds, it is
        // null afterwards, as if none had been written.
        takeRownumBounds(b->where, b->rownumBounds);
    }
    // Two passes take START WITH and CONNECT BY in either order, each at most once. A pass that
    // finds neither does nothing.
    for (int clauses = 0; clauses < 2; ++clauses) {
        if (!b->startWith && acceptKeyword(Keyword::Start)) {
            expectKeyword(Keyword::With, "ORA-00905: missing keyword WITH");
            b->startWith = expression();
        } else if (!b->connectBy && acceptKeyword(Keyword::Connect)) {
            expectKeyword(Keyword::By, "ORA-00924: missing BY keyword");
            if (atWord("NOCYCLE")) {
                advance();
                b->noCycle = true;
            }
            b->connectBy = expression();
        }
    }
    if (b->startWith && !b->connectBy) {
        fail(peek(), "ORA-01788: CONNECT BY clause required in this query block");
    }
    if (acceptKeyword(Keyword::Group)) {
        expectKeyword(Keyword::By, "ORA-00924: missing BY keyword");
        do {
            b->groupBy.push_back(expression());
        } while (acceptKind(TokenKind::Comma));
    }
    if (acceptKeyword(Keyword::Having)) {
        b->having = expression();
    }
    b->span = spanFrom(start);
    return b;
}

SelectItem Parser::selectItem() {
    SelectItem item;
    const SourceSpan start = peek().span;
    // A bare * has to be caught here, because primary() does not accept it as an operand. t.*
    // comes back from expression() as a Star node.
    if (atKind(TokenKind::Star)) {
        item.expr = std::make_unique<Expr>(ExprKind::Star, advance().span);
    } else {
        item.expr = expression();
    }
    if (acceptKeyword(Keyword::As)) {
        item.alias = identifier("column alias");
    } else {
        item.alias = implicitAlias();
    }
    // A star stands for several columns, so it cannot carry one alias. The last token consumed is
    // that alias, which puts the error on it.
    if (item.alias && item.expr->kind == ExprKind::Star) {
        fail(tokens_[pos_ - 1], "ORA-00923: FROM keyword not found where expected");
    }
    item.span = spanFrom(start);
    return item;
}

// Decides whether the next word is an alias written without AS. The lookahead keeps FROM t FETCH
// FIRST 5 ROWS ONLY from naming the table FETCH, while a fetch followed by something else can
// still be an alias. The test for OFFSET must agree with the one in rowLimits().
std::optional<Identifier> Parser::implicitAlias() {
    const Token &t = peek();
    // OFFSET and FETCH are no reserved words: they start the row limits where they fit.
    if ((atWord("FETCH") && (atWord("FIRST", 1) || atWord("NEXT", 1))) ||
        (atWord("OFFSET") && (atKind(TokenKind::Number, 1) || atKind(TokenKind::Bind, 1) ||
                              atKind(TokenKind::LParen, 1) || atKind(TokenKind::Minus, 1)))) {
        return std::nullopt;
    }
    // Words that take part in joins are kept out as well, so that a join keyword after a table is
    // not swallowed as its alias.
    if (t.kind == TokenKind::QuotedIdentifier ||
        (t.kind == TokenKind::Word && !t.reserved && !t.joins)) {
        return identifier("alias");
    }
    return std::nullopt;
}

// Builds a flat list in source order. A joined item carries its join kind and condition and refers
// to what stands before it: a, b JOIN c ON ... gives a, b and then c marked Inner. A comma starts
// an item without a join.
void Parser::fromList(std::vector<FromItem> &from) {
    do {
        from.push_back(fromItem());
        for (;;) {
            JoinKind kind;
            const SourceSpan joinStart = peek().span;
            if (atKeyword(Keyword::Join) || atKeyword(Keyword::Inner)) {
                acceptKeyword(Keyword::Inner);
                kind = JoinKind::Inner;
            } else if (atKeyword(Keyword::Left)) {
                advance();
                acceptKeyword(Keyword::Outer);
                kind = JoinKind::Left;
            } else if (atKeyword(Keyword::Cross)) {
                advance();
                kind = JoinKind::Cross;
            } else if (atKeyword(Keyword::Right) || atKeyword(Keyword::Full)) {
                kind = atKeyword(Keyword::Right) ? JoinKind::Right : JoinKind::Full;
                advance();
                acceptKeyword(Keyword::Outer);
            } else if (atKeyword(Keyword::Natural)) {
                unsupported(peek().span, std::string(upperName(textOf(peek()))) + " JOIN");
            } else {
                break;
            }
            expectKeyword(Keyword::Join, "ORA-00905: missing keyword JOIN");
            FromItem item = fromItem();
            item.join = kind;
            // CROSS JOIN has no condition; the other kinds must have one.
            if (kind != JoinKind::Cross) {
                if (atKeyword(Keyword::Using)) {
                    unsupported(peek().span, "JOIN ... USING");
                }
                expectKeyword(Keyword::On, "ORA-00905: missing keyword ON");
                item.on = expression();
            }
            // Widens the span from the item alone to the whole join, from its first keyword to the
            // end of the condition.
            item.span = spanFrom(joinStart);
            from.push_back(std::move(item));
        }
    } while (acceptKind(TokenKind::Comma));
}

FromItem Parser::fromItem() {
    FromItem item;
    const SourceSpan start = peek().span;
    if (atKind(TokenKind::LParen)) {
        // A second parenthesis is let through because setOperand() unwraps ((SELECT ...)).
        if (!atKeyword(Keyword::Select, 1) && !atKind(TokenKind::LParen, 1)) {
            unsupported(peek().span, "A parenthesized join");
        }
        advance();
        item.kind = FromItem::Kind::Subquery;
        item.subquery = query();
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    } else {
        item.name = dottedName("table name");
        // At most a schema and a table name are accepted, and the error points at the third part.
        if (item.name.size() > 2) {
            throw TranslationError(item.name[2].span, "ORA-00933: SQL command not properly ended");
        }
        const Identifier &last = item.name.back();
        // DUAL is recognised unquoted, alone or under SYS; a table of that name in another schema
        // stays an ordinary table.
        if (!last.quoted && last.name == "DUAL" &&
            (item.name.size() == 1 || item.name.front().name == "SYS")) {
            item.kind = FromItem::Kind::Dual;
        }
        if (atKind(TokenKind::LParen)) {
            unsupported(peek().span, "A table function or partition clause");
        }
    }
    acceptKeyword(Keyword::As);
    item.alias = implicitAlias();
    item.span = spanFrom(start);
    return item;
}

// Used for the query's ordering and for window() alike. nullsFirst is assigned only when NULLS is
// written; otherwise it keeps its default.
OrderItem Parser::orderItem() {
    OrderItem item;
    const SourceSpan start = peek().span;
    item.expr = expression();
    if (acceptKeyword(Keyword::Desc)) {
        item.descending = true;
    } else {
        acceptKeyword(Keyword::Asc);
    }
    if (acceptKeyword(Keyword::Nulls)) {
        if (acceptKeyword(Keyword::First)) {
            item.nullsFirst = true;
        } else {
            expectKeyword(Keyword::Last, "ORA-00905: missing keyword FIRST or LAST");
            item.nullsFirst = false;
        }
    }
    item.span = spanFrom(start);
    return item;
}

// Reduces a row count to a number or a bind. For OFFSET -5 the parser delivers a Neg node over 5,
// which becomes the single number "-5" with the span of both tokens.
void Parser::rowCountValue(ExprPtr &e) const {
    if (e->kind == ExprKind::Unary && e->op == Op::Neg && e->args[0]->kind == ExprKind::Number) {
        // The number is moved out first, because assigning to e destroys the node that owned it.
        ExprPtr negative = std::move(e->args[0]);
        negative->text.insert(0, 1, '-');
        negative->span = e->span;
        e = std::move(negative);
    }
    if (e->kind != ExprKind::Number && e->kind != ExprKind::Bind) {
        unsupported(e->span, "A row count other than a number or a bind");
    }
}

void Parser::rowLimits(Query &q) {
    if (atWord("OFFSET") && (atKind(TokenKind::Number, 1) || atKind(TokenKind::Bind, 1) ||
                             atKind(TokenKind::LParen, 1) || atKind(TokenKind::Minus, 1))) {
        advance();
        q.offset = expression();
        rowCountValue(q.offset);
        if (!atWord("ROW") && !atWord("ROWS")) {
            fail(peek(), "ORA-00905: missing keyword ROWS");
        }
        advance();
    }
    if (!atWord("FETCH")) {
        // An OFFSET without FETCH is complete in itself.
        return;
    }
    const SourceSpan start = advance().span;
    if (!atWord("FIRST") && !atWord("NEXT")) {
        fail(peek(), "ORA-00905: missing keyword FIRST or NEXT");
    }
    advance();
    if (atWord("ROW") || atWord("ROWS")) {
        // With no count written, the limit is one row. The ROW token only lends its span and is
        // not consumed, so the check below still finds it.
        q.fetch = std::make_unique<Expr>(ExprKind::Number, peek().span); // FETCH FIRST ROW ONLY
        q.fetch->text.assign(1, '1');
    } else {
        q.fetch = expression();
        rowCountValue(q.fetch);
    }
    if (atWord("PERCENT")) {
        unsupported(spanFrom(start), "FETCH FIRST ... PERCENT");
    }
    if (!atWord("ROW") && !atWord("ROWS")) {
        fail(peek(), "ORA-00905: missing keyword ROWS");
    }
    advance();
    if (atKeyword(Keyword::With) && atWord("TIES", 1)) {
        unsupported(spanFrom(start), "FETCH FIRST ... WITH TIES");
    }
    if (!atWord("ONLY")) {
        fail(peek(), "ORA-00905: missing keyword ONLY");
    }
    advance();
}

namespace {

// Turns a comparison round for swapped operands: 5 > ROWNUM becomes ROWNUM < 5. Equality reads the
// same both ways and passes unchanged.
Op mirrored(Op op) {
    switch (op) {
    case Op::Lt:
        return Op::Gt;
    case Op::Le:
        return Op::Ge;
    case Op::Gt:
        return Op::Lt;
    case Op::Ge:
        return Op::Le;
    default:
        return op;
    }
}

// Other expressions do not count, so ROWNUM <= 5 + 1 stays in the condition.
bool boundValue(const Expr &e) {
    return e.kind == ExprKind::Number || e.kind == ExprKind::Bind;
}

// Moves ROWNUM bounds into the list and returns the rest of the condition, or null if nothing is
// left. It descends only through AND, since a bound under OR or NOT does not limit the whole
// result. From a = 1 AND ROWNUM <= 10 AND b = 2 remains a = 1 AND b = 2, with the bound <= 10 in
// the list.
ExprPtr withoutRownumBounds(ExprPtr e, std::vector<RownumBound> &bounds) {
    if (e->kind != ExprKind::Binary) {
        return e;
    }
    if (e->op == Op::And) {
        ExprPtr left = withoutRownumBounds(std::move(e->args[0]), bounds);
        ExprPtr right = withoutRownumBounds(std::move(e->args[1]), bounds);
        // An AND that has lost a side is replaced by the other one. If both are gone, the null
        // right side is returned and the next AND up drops it in turn.
        if (!left || !right) {
            return left ? std::move(left) : std::move(right);
        }
        e->args[0] = std::move(left);
        e->args[1] = std::move(right);
        return e;
    }
    // <> is left in place: what it leaves depends on the value, and it is refused later.
    if (!isComparison(e->op) || e->op == Op::Ne) {
        return e;
    }
    const bool rownumFirst = e->args[0]->kind == ExprKind::Rownum && boundValue(*e->args[1]);
    const bool rownumSecond = e->args[1]->kind == ExprKind::Rownum && boundValue(*e->args[0]);
    if (!rownumFirst && !rownumSecond) {
        return e;
    }
    RownumBound bound;
    // The bound is stored as if ROWNUM stood on the left, so its readers need to handle one
    // direction only.
    bound.op = rownumFirst ? e->op : mirrored(e->op);
    bound.value = std::move(e->args[rownumFirst ? 1 : 0]);
    bound.span = e->span;
    bounds.push_back(std::move(bound));
    return nullptr;
}

} // namespace

void Parser::takeRownumBounds(ExprPtr &where, std::vector<RownumBound> &bounds) {
    where = withoutRownumBounds(std::move(where), bounds);
}

} // namespace zdb::oracle
