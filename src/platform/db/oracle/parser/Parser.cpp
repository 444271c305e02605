// Token helpers of the parser and the statement rules: DML, PL/SQL blocks, session and
// transaction commands.
#include "platform/db/oracle/parser/Parser.h"

#include "platform/db/oracle/lexer/Lexer.h"
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"

namespace zdb::oracle {

Parser::Parser(std::string_view text)
    : text_(text)
    , tokens_(tokenize(text)) {}

StatementPtr parseStatement(std::string_view text) {
    return Parser(text).parseStatement();
}

// ---- tokens

const Token &Parser::peek(std::size_t ahead) const {
    const std::size_t i = pos_ + ahead;
    return i < tokens_.size() ? tokens_[i] : tokens_.back(); // the last token is End
}

const Token &Parser::advance() {
    const Token &t = peek();
    if (pos_ + 1 < tokens_.size()) {
        ++pos_;
    }
    return t;
}

bool Parser::atKeyword(Keyword k, std::size_t ahead) const {
    const Token &t = peek(ahead);
    return t.kind == TokenKind::Word && t.keyword == k;
}

bool Parser::atKind(TokenKind k, std::size_t ahead) const {
    return peek(ahead).kind == k;
}

bool Parser::atWord(std::string_view upper, std::size_t ahead) const {
    const Token &t = peek(ahead);
    return t.kind == TokenKind::Word && equalsIgnoreCase(textOf(t), upper);
}

bool Parser::acceptKeyword(Keyword k) {
    if (atKeyword(k)) {
        advance();
        return true;
    }
    return false;
}

bool Parser::acceptKind(TokenKind k) {
    if (atKind(k)) {
        advance();
        return true;
    }
    return false;
}

const Token &Parser::expectKeyword(Keyword k, const char *message) {
    if (!atKeyword(k)) {
        fail(peek(), message);
    }
    return advance();
}

const Token &Parser::expectKind(TokenKind k, const char *message) {
    if (!atKind(k)) {
        fail(peek(), message);
    }
    return advance();
}

std::string_view Parser::textOf(const Token &t) const {
    return textOf(t.span);
}

std::string_view Parser::textOf(SourceSpan s) const {
    return text_.substr(s.offset, s.length);
}

SourceSpan Parser::spanFrom(SourceSpan start) const {
    const Token &last = pos_ > 0 ? tokens_[pos_ - 1] : tokens_[0];
    return SourceSpan::cover(start, last.span);
}

bool Parser::atIdentifier() const {
    const Token &t = peek();
    return t.kind == TokenKind::QuotedIdentifier || (t.kind == TokenKind::Word && !t.reserved);
}

Identifier Parser::identifier(const char *what) {
    const Token &t = peek();
    if (t.kind == TokenKind::QuotedIdentifier) {
        advance();
        std::string name = unquoteIdentifier(textOf(t));
        if (name.empty()) {
            fail(t, "ORA-01741: illegal zero-length identifier");
        }
        return {std::move(name), true, t.span};
    }
    if (t.kind == TokenKind::Word && !t.reserved) {
        advance();
        return {upperName(textOf(t)), false, t.span};
    }
    if (t.kind == TokenKind::Word) {
        fail(t, "ORA-00904: \"" + upperName(textOf(t)) + "\" is a reserved word; " + what +
                    " expected");
    }
    fail(t, std::string("ORA-00904: ") + what + " expected");
}

std::vector<Identifier> Parser::dottedName(const char *what) {
    std::vector<Identifier> parts;
    parts.push_back(identifier(what));
    while (atKind(TokenKind::Dot)) {
        advance();
        parts.push_back(identifier(what));
    }
    return parts;
}

void Parser::fail(const Token &at, const std::string &message) const {
    if (at.kind == TokenKind::End) {
        throw TranslationError(at.span, message + ", found the end of the statement");
    }
    throw TranslationError(at.span, message + ", found \"" + std::string(textOf(at)) + "\"");
}

void Parser::unsupported(SourceSpan at, const std::string &construct) const {
    throw TranslationError(at, construct + " is not supported on the embedded database");
}

void Parser::expectEnd() {
    acceptKind(TokenKind::Semicolon);
    if (!atKind(TokenKind::End)) {
        fail(peek(), "ORA-00933: SQL command not properly ended");
    }
}

// ---- statements

StatementPtr Parser::parseStatement() {
    StatementPtr s = statement();
    if (s->kind != StatementKind::Block) {
        expectEnd();
    } else if (!atKind(TokenKind::End)) {
        fail(peek(), "PLS-00103: end of the block expected");
    }
    return s;
}

ExprPtr Parser::parseStandaloneExpression() {
    ExprPtr e = expression();
    if (!atKind(TokenKind::End)) {
        fail(peek(), "ORA-00933: SQL command not properly ended");
    }
    return e;
}

StatementPtr Parser::statement() {
    const Token &t = peek();
    if (t.kind == TokenKind::LParen || atKeyword(Keyword::Select)) {
        auto s = std::make_unique<SelectStatement>();
        s->query = query();
        s->span = s->query->span;
        if (atKeyword(Keyword::For)) {
            unsupported(peek().span, "SELECT ... FOR UPDATE");
        }
        return s;
    }
    if (t.kind != TokenKind::Word) {
        fail(t, "ORA-00900: invalid SQL statement");
    }
    if (atWord("MERGE") && atKeyword(Keyword::Into, 1)) {
        return mergeStatement();
    }
    switch (t.keyword) {
    case Keyword::Insert:
        return insertStatement();
    case Keyword::Update:
        return updateStatement();
    case Keyword::Delete:
        return deleteStatement();
    case Keyword::Begin:
        return block();
    case Keyword::Declare:
        unsupported(t.span, "A PL/SQL block with declarations (DECLARE)");
    case Keyword::With:
        unsupported(t.span, "The WITH clause");
    case Keyword::Set:
        return setRole();
    case Keyword::Alter:
        return alterSession();
    case Keyword::Commit:
    case Keyword::Rollback: {
        advance();
        auto s = std::make_unique<TransactionStatement>(
            t.keyword == Keyword::Commit ? StatementKind::Commit : StatementKind::Rollback);
        acceptKeyword(Keyword::Work);
        if (t.keyword == Keyword::Rollback && acceptKeyword(Keyword::To)) {
            if (atWord("SAVEPOINT") && !atKind(TokenKind::End, 1)) {
                advance();
            }
            s->kind = StatementKind::RollbackTo;
            s->savepoint = identifier("savepoint name");
        }
        s->span = spanFrom(t.span);
        return s;
    }
    case Keyword::Create:
        return create();
    case Keyword::Drop:
        return drop();
    default:
        if (atWord("SAVEPOINT")) {
            advance();
            auto s = std::make_unique<TransactionStatement>(StatementKind::Savepoint);
            s->savepoint = identifier("savepoint name");
            s->span = spanFrom(t.span);
            return s;
        }
        fail(t, "ORA-00900: invalid SQL statement");
    }
}

FromItem Parser::dmlTarget() {
    FromItem target;
    const SourceSpan start = peek().span;
    target.kind = FromItem::Kind::Table;
    target.name = dottedName("table name");
    if (target.name.size() > 2) {
        throw TranslationError(target.name[2].span, "ORA-00933: SQL command not properly ended");
    }
    target.alias = implicitAlias();
    target.span = spanFrom(start);
    return target;
}

StatementPtr Parser::insertStatement() {
    auto s = std::make_unique<InsertStatement>();
    const SourceSpan start = advance().span;
    expectKeyword(Keyword::Into, "ORA-00925: missing INTO keyword");
    s->target = dmlTarget();
    if (atKind(TokenKind::LParen) && !atKeyword(Keyword::Select, 1)) {
        s->columns = columnList();
    }
    if (acceptKeyword(Keyword::Values)) {
        expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
        do {
            s->values.push_back(expression());
        } while (acceptKind(TokenKind::Comma));
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    } else if (atKeyword(Keyword::Select) || atKind(TokenKind::LParen)) {
        s->query = query();
    } else {
        fail(peek(), "ORA-00926: missing VALUES keyword");
    }
    s->span = spanFrom(start);
    return s;
}

void Parser::assignment(std::vector<Assignment> &into) {
    if (atKind(TokenKind::LParen)) {
        unsupported(peek().span, "UPDATE ... SET (columns) = (subquery)");
    }
    Assignment a;
    std::vector<Identifier> name = dottedName("column name");
    a.column = name.back();
    if (name.size() > 2) {
        throw TranslationError(name.front().span, "ORA-00904: invalid column name");
    }
    expectKind(TokenKind::Eq, "ORA-00927: missing equal sign");
    a.value = expression();
    into.push_back(std::move(a));
}

StatementPtr Parser::updateStatement() {
    auto s = std::make_unique<UpdateStatement>();
    const SourceSpan start = advance().span;
    s->target = dmlTarget();
    expectKeyword(Keyword::Set, "ORA-00971: missing SET keyword");
    do {
        assignment(s->assignments);
    } while (acceptKind(TokenKind::Comma));
    if (acceptKeyword(Keyword::Where)) {
        s->where = expression();
        takeRownumBounds(s->where, s->rownumBounds);
    }
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::deleteStatement() {
    auto s = std::make_unique<DeleteStatement>();
    const SourceSpan start = advance().span;
    acceptKeyword(Keyword::From); // Oracle lets FROM out: "delete zelta.zelta_session where"
    s->target = dmlTarget();
    if (acceptKeyword(Keyword::Where)) {
        s->where = expression();
        takeRownumBounds(s->where, s->rownumBounds);
    }
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::block() {
    const Level level(*this);
    auto s = std::make_unique<BlockStatement>();
    const SourceSpan start = expectKeyword(Keyword::Begin, "BEGIN expected").span;
    while (!atKeyword(Keyword::End)) {
        if (atKind(TokenKind::End)) {
            fail(peek(), "PLS-00103: END expected");
        }
        if (atWord("EXCEPTION") && !atKind(TokenKind::Semicolon, 1)) {
            unsupported(peek().span, "A PL/SQL block with an EXCEPTION section");
        }
        if (atKeyword(Keyword::Null) && atKind(TokenKind::Semicolon, 1)) {
            advance(); // NULL; does nothing
            advance();
            continue;
        }
        s->statements.push_back(blockStatement());
        expectKind(TokenKind::Semicolon, "PLS-00103: ';' expected");
    }
    advance(); // END
    if (atIdentifier()) {
        advance(); // END label;
    }
    expectKind(TokenKind::Semicolon, "PLS-00103: ';' expected after END");
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::blockStatement() {
    const Token &t = peek();
    switch (t.keyword) {
    case Keyword::Insert:
        return insertStatement();
    case Keyword::Update:
        return updateStatement();
    case Keyword::Delete:
        return deleteStatement();
    case Keyword::Begin: {
        StatementPtr inner = block();
        --pos_; // the inner block's ';' is the statement's terminator
        return inner;
    }
    case Keyword::Commit:
    case Keyword::Rollback:
        return statement();
    case Keyword::Select:
        unsupported(t.span, "SELECT inside a PL/SQL block");
    default:
        break;
    }
    static const char *const kPlsql[] = {"IF",      "LOOP", "WHILE",  "EXIT",  "RETURN",
                                         "RAISE",   "GOTO", "OPEN",   "FETCH", "CLOSE",
                                         "EXECUTE", "CASE", "FORALL", "PIPE",  "SAVEPOINT"};
    bool plsql = t.kind == TokenKind::Word && t.reserved;
    for (const char *word : kPlsql) {
        plsql = plsql || atWord(word);
    }
    if (plsql) {
        unsupported(t.span, "The PL/SQL statement " + upperName(textOf(t)));
    }
    auto s = std::make_unique<CallStatement>();
    const SourceSpan start = t.span;
    s->call = nameOrCall();
    if (s->call->kind != ExprKind::Name && s->call->kind != ExprKind::Call) {
        unsupported(s->call->span, "This PL/SQL statement");
    }
    if (atKind(TokenKind::Assign)) {
        unsupported(peek().span, "PL/SQL assignment");
    }
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::setRole() {
    const SourceSpan start = advance().span;
    if (!atKeyword(Keyword::Role)) {
        unsupported(peek().span, "SET " + std::string(textOf(peek())));
    }
    advance();
    auto s = std::make_unique<SetRoleStatement>();
    if (atKeyword(Keyword::All) || atWord("NONE")) {
        unsupported(peek().span, "SET ROLE ALL/NONE");
    }
    s->role = identifier("role name");
    if (acceptKeyword(Keyword::Identified)) {
        expectKeyword(Keyword::By, "ORA-00905: missing keyword BY");
        const Token &p = peek();
        if (p.kind == TokenKind::QuotedIdentifier) {
            s->password = Identifier{unquoteIdentifier(textOf(p)), true, p.span};
        } else if (p.kind == TokenKind::Word) {
            s->password = Identifier{std::string(textOf(p)), false, p.span};
        } else {
            fail(p, "ORA-00988: missing or invalid password(s)");
        }
        advance();
    }
    if (atKind(TokenKind::Comma)) {
        unsupported(peek().span, "SET ROLE with several roles");
    }
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::alterSession() {
    const SourceSpan start = advance().span;
    if (!atKeyword(Keyword::Session)) {
        unsupported(peek().span, "ALTER " + std::string(textOf(peek())));
    }
    advance();
    expectKeyword(Keyword::Set, "ORA-00922: missing or invalid option");
    auto s = std::make_unique<AlterSessionStatement>();
    s->parameter = identifier("session parameter");
    expectKind(TokenKind::Eq, "ORA-00922: missing or invalid option");
    const Token &v = peek();
    if (v.kind == TokenKind::String) {
        s->value = unquoteString(textOf(v));
    } else if (v.kind == TokenKind::Word || v.kind == TokenKind::Number) {
        s->value = std::string(textOf(v));
    } else {
        fail(v, "ORA-00922: missing or invalid option");
    }
    advance();
    if (atIdentifier()) {
        unsupported(peek().span, "ALTER SESSION SET with several parameters");
    }
    s->span = spanFrom(start);
    return s;
}

} // namespace zdb::oracle
