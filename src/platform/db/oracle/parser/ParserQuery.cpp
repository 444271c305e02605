// Query rules: set operations, query blocks, select items, FROM items with comma and ANSI
// joins, ORDER BY.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

namespace zdb::oracle {

std::unique_ptr<Query> Parser::query() {
    const Level level(*this, kQueryWeight);
    auto q = std::make_unique<Query>();
    const SourceSpan start = peek().span;
    q->blocks.push_back(setOperand());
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
        expectKeyword(Keyword::By, "ORA-00924: missing BY keyword");
        do {
            q->orderBy.push_back(orderItem());
        } while (acceptKind(TokenKind::Comma));
    }
    q->span = spanFrom(start);
    return q;
}

std::unique_ptr<QueryBlock> Parser::setOperand() {
    if (atKind(TokenKind::LParen)) {
        const SourceSpan start = advance().span;
        std::unique_ptr<Query> inner = query();
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
        if (inner->blocks.size() != 1 || !inner->orderBy.empty()) {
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
    }
    if (atKeyword(Keyword::Connect) || atKeyword(Keyword::Start)) {
        unsupported(peek().span, "A hierarchical query (CONNECT BY)");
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
    if (item.alias && item.expr->kind == ExprKind::Star) {
        fail(tokens_[pos_ - 1], "ORA-00923: FROM keyword not found where expected");
    }
    item.span = spanFrom(start);
    return item;
}

std::optional<Identifier> Parser::implicitAlias() {
    const Token &t = peek();
    if (t.kind == TokenKind::QuotedIdentifier ||
        (t.kind == TokenKind::Word && !t.reserved && !t.joins)) {
        return identifier("alias");
    }
    return std::nullopt;
}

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
            } else if (atKeyword(Keyword::Right) || atKeyword(Keyword::Full) ||
                       atKeyword(Keyword::Natural)) {
                unsupported(peek().span, std::string(upperName(textOf(peek()))) + " JOIN");
            } else {
                break;
            }
            expectKeyword(Keyword::Join, "ORA-00905: missing keyword JOIN");
            FromItem item = fromItem();
            item.join = kind;
            if (kind != JoinKind::Cross) {
                if (atKeyword(Keyword::Using)) {
                    unsupported(peek().span, "JOIN ... USING");
                }
                expectKeyword(Keyword::On, "ORA-00905: missing keyword ON");
                item.on = expression();
            }
            item.span = spanFrom(joinStart);
            from.push_back(std::move(item));
        }
    } while (acceptKind(TokenKind::Comma));
}

FromItem Parser::fromItem() {
    FromItem item;
    const SourceSpan start = peek().span;
    if (atKind(TokenKind::LParen)) {
        if (!atKeyword(Keyword::Select, 1) && !atKind(TokenKind::LParen, 1)) {
            unsupported(peek().span, "A parenthesized join");
        }
        advance();
        item.kind = FromItem::Kind::Subquery;
        item.subquery = query();
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    } else {
        item.name = dottedName("table name");
        if (item.name.size() > 2) {
            throw TranslationError(item.name[2].span, "ORA-00933: SQL command not properly ended");
        }
        const Identifier &last = item.name.back();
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

} // namespace zdb::oracle
