// DDL rules for what the host database is built with: CREATE TABLE (NUMBER(p,s), VARCHAR2(n),
// CHAR(n), DATE, NOT NULL, DEFAULT, PRIMARY KEY, UNIQUE, FOREIGN KEY/REFERENCES),
// CREATE [UNIQUE] INDEX, CREATE SEQUENCE, DROP TABLE/INDEX/SEQUENCE. Storage clauses are
// outside the subset and reported.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

#include <charconv>

namespace zdb::oracle {

StatementPtr Parser::create() {
    const SourceSpan start = advance().span;
    if (atKeyword(Keyword::Or)) {
        unsupported(peek().span, "CREATE OR REPLACE");
    }
    if (acceptKeyword(Keyword::Table)) {
        return createTable(start);
    }
    if (acceptKeyword(Keyword::Unique)) {
        expectKeyword(Keyword::Index, "ORA-00901: invalid CREATE command");
        return createIndex(start, true);
    }
    if (acceptKeyword(Keyword::Index)) {
        return createIndex(start, false);
    }
    if (acceptKeyword(Keyword::Sequence)) {
        return createSequence(start);
    }
    unsupported(peek().span, "CREATE " + upperName(textOf(peek())));
}

long long Parser::signedInteger(const char *what) {
    const bool negative = acceptKind(TokenKind::Minus);
    const Token &t = expectKind(TokenKind::Number, what);
    long long value = 0;
    const std::string_view digits = textOf(t);
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) {
        throw TranslationError(t.span, std::string(what) + ": a whole number is expected");
    }
    return negative ? -value : value;
}

TypeSpec Parser::typeSpec() {
    TypeSpec type;
    const Token &t = peek();
    if (t.kind != TokenKind::Word) {
        fail(t, "ORA-00902: invalid datatype");
    }
    advance();
    type.name = upperName(textOf(t));
    static const char *const kKnown[] = {"NUMBER",   "INTEGER", "FLOAT",  "VARCHAR2",  "VARCHAR",
                                         "CHAR",     "DATE",    "CLOB",   "NVARCHAR2", "NCHAR",
                                         "SMALLINT", "DECIMAL", "NUMERIC"};
    bool known = false;
    for (const char *k : kKnown) {
        known = known || type.name == k;
    }
    if (!known) {
        unsupported(t.span, "The data type " + type.name);
    }
    if (acceptKind(TokenKind::LParen)) {
        if (atKind(TokenKind::Star)) {
            advance();
            type.precision = 38;
        } else {
            type.precision = static_cast<int>(signedInteger("ORA-00910: specified length"));
        }
        if (acceptKind(TokenKind::Comma)) {
            type.scale = static_cast<int>(signedInteger("ORA-01727: numeric precision"));
        }
        if (atWord("BYTE") || atWord("CHAR")) {
            advance();
        }
        expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    }
    type.span = spanFrom(t.span);
    if ((type.name == "VARCHAR2" || type.name == "VARCHAR" || type.name == "NVARCHAR2") &&
        type.precision < 0) {
        throw TranslationError(type.span, "ORA-00906: missing left parenthesis");
    }
    return type;
}

std::vector<Identifier> Parser::columnList() {
    std::vector<Identifier> columns;
    expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
    do {
        columns.push_back(identifier("column name"));
    } while (acceptKind(TokenKind::Comma));
    expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    return columns;
}

ColumnDefinition Parser::columnDefinition() {
    ColumnDefinition c;
    c.name = identifier("column name");
    c.type = typeSpec();
    for (;;) {
        if (acceptKeyword(Keyword::Default)) {
            c.defaultValue = additive();
        } else if (atKeyword(Keyword::Not) && atKeyword(Keyword::Null, 1)) {
            advance();
            advance();
            c.notNull = true;
        } else if (acceptKeyword(Keyword::Null)) {
            c.notNull = false;
        } else if (acceptKeyword(Keyword::Primary)) {
            expectKeyword(Keyword::Key, "ORA-00905: missing keyword KEY");
            c.primaryKey = true;
        } else if (acceptKeyword(Keyword::Unique)) {
            c.unique = true;
        } else if (acceptKeyword(Keyword::References)) {
            c.references = dottedName("table name");
            if (acceptKind(TokenKind::LParen)) {
                c.referencesColumn = identifier("column name");
                expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
            }
        } else if (acceptKeyword(Keyword::Constraint)) {
            identifier("constraint name"); // the name is not kept
        } else if (atKeyword(Keyword::Check)) {
            unsupported(peek().span, "A CHECK constraint");
        } else {
            return c;
        }
    }
}

TableConstraint Parser::tableConstraint() {
    TableConstraint k;
    const SourceSpan start = peek().span;
    if (acceptKeyword(Keyword::Constraint)) {
        k.name = identifier("constraint name");
    }
    if (acceptKeyword(Keyword::Primary)) {
        expectKeyword(Keyword::Key, "ORA-00905: missing keyword KEY");
        k.kind = TableConstraint::Kind::PrimaryKey;
        k.columns = columnList();
    } else if (acceptKeyword(Keyword::Unique)) {
        k.kind = TableConstraint::Kind::Unique;
        k.columns = columnList();
    } else if (acceptKeyword(Keyword::Foreign)) {
        expectKeyword(Keyword::Key, "ORA-00905: missing keyword KEY");
        k.kind = TableConstraint::Kind::ForeignKey;
        k.columns = columnList();
        expectKeyword(Keyword::References, "ORA-00905: missing keyword REFERENCES");
        k.references = dottedName("table name");
        if (atKind(TokenKind::LParen)) {
            k.referencedColumns = columnList();
        }
        if (atKeyword(Keyword::On)) {
            unsupported(peek().span, "ON DELETE in a foreign key");
        }
    } else if (atKeyword(Keyword::Check)) {
        unsupported(peek().span, "A CHECK constraint");
    } else {
        fail(peek(), "ORA-00904: invalid identifier");
    }
    k.span = spanFrom(start);
    return k;
}

StatementPtr Parser::createTable(SourceSpan start) {
    auto s = std::make_unique<CreateTableStatement>();
    s->name = dottedName("table name");
    if (atKeyword(Keyword::As)) {
        unsupported(peek().span, "CREATE TABLE ... AS SELECT");
    }
    expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
    do {
        if (atKeyword(Keyword::Constraint) || atKeyword(Keyword::Primary) ||
            atKeyword(Keyword::Foreign) || atKeyword(Keyword::Unique) ||
            atKeyword(Keyword::Check)) {
            s->constraints.push_back(tableConstraint());
        } else {
            s->columns.push_back(columnDefinition());
        }
    } while (acceptKind(TokenKind::Comma));
    expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    if (!atKind(TokenKind::End) && !atKind(TokenKind::Semicolon)) {
        unsupported(peek().span, "A storage clause of CREATE TABLE");
    }
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::createIndex(SourceSpan start, bool unique) {
    auto s = std::make_unique<CreateIndexStatement>();
    s->unique = unique;
    s->name = dottedName("index name");
    expectKeyword(Keyword::On, "ORA-00969: missing ON keyword");
    s->table = dottedName("table name");
    expectKind(TokenKind::LParen, "ORA-00906: missing left parenthesis");
    do {
        if (!atIdentifier() || !(atKind(TokenKind::Comma, 1) || atKind(TokenKind::RParen, 1) ||
                                 atKeyword(Keyword::Asc, 1) || atKeyword(Keyword::Desc, 1))) {
            unsupported(peek().span, "An index on an expression");
        }
        s->columns.push_back(identifier("column name"));
        bool descending = false;
        if (acceptKeyword(Keyword::Desc)) {
            descending = true;
        } else {
            acceptKeyword(Keyword::Asc);
        }
        s->descending.push_back(descending);
    } while (acceptKind(TokenKind::Comma));
    expectKind(TokenKind::RParen, "ORA-00907: missing right parenthesis");
    if (!atKind(TokenKind::End) && !atKind(TokenKind::Semicolon)) {
        unsupported(peek().span, "A storage clause of CREATE INDEX");
    }
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::createSequence(SourceSpan start) {
    auto s = std::make_unique<CreateSequenceStatement>();
    s->name = dottedName("sequence name");
    for (;;) {
        if (acceptKeyword(Keyword::Start)) {
            expectKeyword(Keyword::With, "ORA-00905: missing keyword WITH");
            s->start = signedInteger("START WITH");
        } else if (acceptKeyword(Keyword::Increment)) {
            expectKeyword(Keyword::By, "ORA-00905: missing keyword BY");
            s->increment = signedInteger("INCREMENT BY");
            if (s->increment == 0) {
                throw TranslationError(tokens_[pos_ - 1].span,
                                       "ORA-04002: INCREMENT must be a non-zero integer");
            }
        } else if (acceptKeyword(Keyword::Minvalue) || acceptKeyword(Keyword::Maxvalue) ||
                   acceptKeyword(Keyword::Cache)) {
            signedInteger("sequence option"); // limits and caching do not change NEXTVAL here
        } else if (acceptKeyword(Keyword::Nominvalue) || acceptKeyword(Keyword::Nomaxvalue) ||
                   acceptKeyword(Keyword::Nocache) || acceptKeyword(Keyword::Nocycle) ||
                   acceptKeyword(Keyword::Noorder) || acceptKeyword(Keyword::Order)) {
        } else if (atKeyword(Keyword::Cycle)) {
            unsupported(peek().span, "A cycling sequence (CYCLE)");
        } else {
            break;
        }
    }
    s->span = spanFrom(start);
    return s;
}

StatementPtr Parser::drop() {
    const SourceSpan start = advance().span;
    auto s = std::make_unique<DropStatement>();
    if (acceptKeyword(Keyword::Table)) {
        s->object = DropStatement::Object::Table;
    } else if (acceptKeyword(Keyword::Index)) {
        s->object = DropStatement::Object::Index;
    } else if (acceptKeyword(Keyword::Sequence)) {
        s->object = DropStatement::Object::Sequence;
    } else {
        unsupported(peek().span, "DROP " + upperName(textOf(peek())));
    }
    s->name = dottedName("object name");
    if (atWord("CASCADE") || atWord("PURGE")) {
        unsupported(peek().span, "DROP ... " + upperName(textOf(peek())));
    }
    s->span = spanFrom(start);
    return s;
}

} // namespace zdb::oracle
