// Writing PostgreSQL: names, types, binds, DDL and sequences as the server keeps them.
#include "platform/db/oracle/sqlgen/PostgresSqlWriter.h"

#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"

#include <cmath>
#include <cstdlib>

namespace zdb::oracle {
namespace {

// The type a value of `type` is written as.
const char *valueType(OraType type) {
    switch (type) {
    case OraType::Number:
        return "numeric";
    case OraType::Date:
        return "timestamp(0)";
    case OraType::Text:
    case OraType::Unknown:
        break;
    }
    return "text";
}

// The embedded database takes any schema: its schemas are parts of names. A schema a table
// or sequence names is made when missing, so the same scripts run on both.
void ensureSchema(const std::vector<Identifier> &name, Translation &t) {
    if (name.size() > 1) {
        t.steps.push_back(
            {"CREATE SCHEMA IF NOT EXISTS " + PostgresSqlWriter::quotedName(name.front().name),
             false});
        t.atomic = true;
    }
}

bool allDigits(const std::string &s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::string PostgresSqlWriter::quotedName(const std::string &oracleName) {
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t dot = oracleName.find('.', from);
        const std::string part = oracleName.substr(from, dot - from);
        if (upperName(part) != part) {
            throw TranslationError({}, "ORA-00904: \"" + part +
                                           "\": a quoted name with lower-case letters has no "
                                           "name on PostgreSQL, which keeps names in lower case");
        }
        out += (out.empty() ? "" : ".") + quoteName(lowerAsciiName(part));
        if (dot == std::string::npos) {
            return out;
        }
        from = dot + 1;
    }
}

std::string PostgresSqlWriter::columnType(const TypeSpec &type) {
    const std::string &n = type.name;
    const auto sized = [&](const char *base, int length) {
        return std::string(base) + "(" + std::to_string(length) + ") COLLATE \"C\"";
    };
    if (n == "NUMBER" || n == "NUMERIC" || n == "DECIMAL") {
        if (type.precision < 0) {
            return "numeric";
        }
        return "numeric(" + std::to_string(type.precision) + "," +
               std::to_string(type.scale < 0 ? 0 : type.scale) + ")";
    }
    if (n == "INTEGER" || n == "INT" || n == "SMALLINT") {
        return "numeric(38,0)";
    }
    if (n == "FLOAT" || n == "REAL" || n == "DOUBLE PRECISION" || n == "BINARY_DOUBLE") {
        return "numeric";
    }
    if (n == "VARCHAR2" || n == "VARCHAR" || n == "NVARCHAR2") {
        return type.precision > 0 ? sized("varchar", type.precision) : "text COLLATE \"C\"";
    }
    if (n == "CHAR" || n == "NCHAR") {
        return sized("char", type.precision > 0 ? type.precision : 1);
    }
    if (n == "CLOB" || n == "NCLOB" || n == "LONG") {
        return "text COLLATE \"C\"";
    }
    if (n == "DATE") {
        return "timestamp(0)";
    }
    if (n == "TIMESTAMP") {
        return "timestamp";
    }
    throw TranslationError(type.span,
                           "the type " + type.text() + " is not supported on PostgreSQL");
}

std::string PostgresSqlWriter::routineFunction(const std::string &qualified) {
    const std::size_t first = qualified.find('.');
    const std::size_t second = first == std::string::npos ? first : qualified.find('.', first + 1);
    if (second == std::string::npos) {
        return quotedName(qualified);
    }
    return quotedName(qualified.substr(0, first)) + "." +
           quoteName(lowerAsciiName(qualified.substr(first + 1, second - first - 1)) + "$" +
                     lowerAsciiName(qualified.substr(second + 1)));
}

std::string_view PostgresSqlWriter::runtime(RuntimeFunction f) const {
    return runtimePostgresName(f);
}

// PostgreSQL's own + and - on numeric give the runtime's values and stay inlined (a literal
// made numeric, which integer arithmetic would overflow); * and / go through the runtime,
// which keeps NUMBER's range at both ends (ORA-01426, zero below 1E-130) and its digits.
void PostgresSqlWriter::decimalArithmetic(const Expr &e) {
    if (e.op == Op::Div || e.op == Op::Mul) {
        function(e.op == Op::Div ? RuntimeFunction::Div : RuntimeFunction::Mul,
                 {e.args[0].get(), e.args[1].get()});
        return;
    }
    const auto operand = [this](const Expr &x) {
        if (x.kind == ExprKind::Number) {
            emit("CAST(");
            value(x);
            emit(" AS numeric)");
        } else {
            value(x);
        }
    };
    emit("(");
    operand(*e.args[0]);
    emit(e.op == Op::Add ? " + " : " - ");
    operand(*e.args[1]);
    emit(")");
}

void PostgresSqlWriter::extreme(bool largest, const Expr &e) {
    // PostgreSQL's greatest/least skip NULLs; Oracle's give NULL.
    emit("(CASE WHEN num_nulls(");
    arguments(e.args);
    emit(largest ? ") > 0 THEN NULL ELSE greatest(" : ") > 0 THEN NULL ELSE least(");
    arguments(e.args);
    emit(") END)");
}

std::string PostgresSqlWriter::tableName(const std::string &sqlName) const {
    return quotedName(sqlName);
}

std::string PostgresSqlWriter::columnName(const std::string &name) const {
    return quotedName(name);
}

std::string PostgresSqlWriter::routineName(const std::string &qualified) const {
    return routineFunction(qualified);
}

std::string PostgresSqlWriter::limit(const std::string &cap) const {
    if (cap == "-1") {
        return {};
    }
    return allDigits(cap) ? " LIMIT " + cap : " LIMIT NULLIF(" + cap + ", -1)";
}

std::string PostgresSqlWriter::rowNumber(const Expr &e) {
    const std::string x = text(e, false);
    if (e.type == OraType::Number) {
        return x;
    }
    return e.type == OraType::Text
               ? std::string(runtime(RuntimeFunction::TextToNum)) + "(" + x + ")"
               : "CAST(" + x + " AS numeric)";
}

std::string PostgresSqlWriter::raised(const std::string &message, OraType type) const {
    const std::string call =
        std::string(runtime(RuntimeFunction::Raise)) + "(" + quoteText(message) + ")";
    return type == OraType::Text || type == OraType::Unknown
               ? call
               : "CAST(" + call + " AS " + valueType(type) + ")";
}

// A day count is a number of days with the time of day as its fraction; the difference of two
// dates is one, exactly to the second.
void PostgresSqlWriter::dateArithmetic(const Expr &e) {
    const Expr &a = *e.args[0];
    const Expr &b = *e.args[1];
    if (a.type == OraType::Date && b.type == OraType::Date) {
        emit(std::string(runtime(RuntimeFunction::Div)) + "(EXTRACT(EPOCH FROM (");
        value(a);
        emit(" - ");
        value(b);
        emit(")), 86400)");
        return;
    }
    // DATE keeps whole seconds.
    const bool dateFirst = a.type == OraType::Date || a.target == OraType::Date;
    emit("CAST((");
    value(dateFirst ? a : b);
    emit(e.op == Op::Sub ? " - " : " + ");
    emit("CAST(");
    value(dateFirst ? b : a);
    emit(" AS double precision) * INTERVAL '1 day') AS timestamp(0))");
}

void PostgresSqlWriter::dateLiteral(const Expr &e) {
    emit("CAST(" + quoteText(e.text) + " AS timestamp(0))");
}

void PostgresSqlWriter::bind(const Expr &e) {
    // Oracle binds an empty text as NULL.
    if (e.type == OraType::Text || e.type == OraType::Unknown) {
        emit("NULLIF(CAST(:" + e.text + " AS text), '')");
        return;
    }
    emit("CAST(:" + e.text + " AS " + valueType(e.type) + ")");
}

void PostgresSqlWriter::scalarQuery(const Expr &e) {
    // The server refuses a second row itself (SQLSTATE 21000).
    emit("(");
    query(*e.query);
    emit(")");
}

void PostgresSqlWriter::runtimeConversion(const Expr &e, OraType to) {
    emit("CAST(" + text(e, false) + " AS " + valueType(to) + ")");
}

void PostgresSqlWriter::createTable(const CreateTableStatement &s, Translation &t) {
    const std::string table = dotted(s.name);
    int ordinal = 0;
    // The same names the embedded database gives, so that messages name the same constraint.
    const auto constraint = [&](const std::optional<Identifier> &given) {
        ++ordinal;
        const std::string name = given ? given->name : generatedConstraintName(table, ordinal);
        return "CONSTRAINT " + quotedName(name) + " ";
    };
    const auto list = [](const std::vector<Identifier> &names) {
        std::string out = "(";
        for (std::size_t i = 0; i < names.size(); ++i) {
            out += (i ? ", " : "") + quotedName(names[i].name);
        }
        return out + ")";
    };
    ensureSchema(s.name, t);
    std::string sql = "CREATE TABLE " + quotedName(table) + " (";
    std::string constraints;
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
        const ColumnDefinition &c = s.columns[i];
        sql += (i ? ", " : "") + quotedName(c.name.name) + " " + columnType(c.type);
        if (c.defaultValue) {
            sql += " DEFAULT (" + text(*c.defaultValue, true) + ")";
        }
        if (c.notNull || c.primaryKey) {
            sql += " NOT NULL";
        }
        if (c.primaryKey || c.unique) {
            constraints += ", " + constraint(std::nullopt) +
                           (c.primaryKey ? "PRIMARY KEY (" : "UNIQUE (") + quotedName(c.name.name) +
                           ")";
        }
        if (!c.referencedTable.empty()) {
            const std::string name = c.referencesColumn ? constraint(std::nullopt) : std::string();
            constraints += ", " + name + "FOREIGN KEY (" + quotedName(c.name.name) +
                           ") REFERENCES " + quotedName(c.referencedTable) +
                           (c.referencesColumn ? " (" + quotedName(c.referencesColumn->name) + ")"
                                               : std::string());
        }
    }
    for (const TableConstraint &k : s.constraints) {
        switch (k.kind) {
        case TableConstraint::Kind::PrimaryKey:
            constraints += ", " + constraint(k.name) + "PRIMARY KEY " + list(k.columns);
            break;
        case TableConstraint::Kind::Unique:
            constraints += ", " + constraint(k.name) + "UNIQUE " + list(k.columns);
            break;
        case TableConstraint::Kind::ForeignKey:
            constraints +=
                ", " + constraint(k.name) + "FOREIGN KEY " + list(k.columns) + " REFERENCES " +
                quotedName(k.referencedTable) +
                (k.referencedColumns.empty() ? std::string() : " " + list(k.referencedColumns));
            break;
        }
    }
    t.steps.push_back({sql + constraints + ")", false});
}

std::string PostgresSqlWriter::createIndex(const CreateIndexStatement &ci) {
    // PostgreSQL keeps an index in its table's schema and names it without one.
    const std::size_t dot = ci.tableName.rfind('.');
    const std::string tableSchema =
        dot == std::string::npos ? std::string() : ci.tableName.substr(0, dot);
    if (ci.name.size() > 1 && !tableSchema.empty() && ci.name.front().name != tableSchema) {
        throw TranslationError(ci.name.front().span,
                               "an index is kept in its table's schema on PostgreSQL: " +
                                   ci.name.front().name + " is not " + tableSchema);
    }
    std::string sql = std::string(ci.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      quotedName(ci.name.back().name) + " ON " + quotedName(ci.tableName) + " (";
    for (std::size_t i = 0; i < ci.columns.size(); ++i) {
        sql += (i ? ", " : "") + quotedName(ci.columns[i].name) + (ci.descending[i] ? " DESC" : "");
    }
    return sql + ")";
}

void PostgresSqlWriter::createSequence(const CreateSequenceStatement &s, Translation &t) {
    ensureSchema(s.name, t);
    const long long start = s.start;
    std::string sql = "CREATE SEQUENCE " + quotedName(dotted(s.name)) + " START WITH " +
                      std::to_string(start) + " INCREMENT BY " + std::to_string(s.increment);
    // Oracle's bounds: from 1 up, or from -1 down, unless START WITH goes past them.
    if (s.increment > 0) {
        sql += " MINVALUE " + std::to_string(start < 1 ? start : 1);
    } else {
        sql += " MAXVALUE " + std::to_string(start > -1 ? start : -1);
    }
    t.steps.push_back({sql, false});
}

std::string PostgresSqlWriter::drop(const DropStatement &s) {
    switch (s.object) {
    case DropStatement::Object::Table:
        return "DROP TABLE " + quotedName(s.tableName);
    case DropStatement::Object::Index:
        return "DROP INDEX " + quotedName(dotted(s.name));
    case DropStatement::Object::Sequence:
        return "DROP SEQUENCE " + quotedName(dotted(s.name));
    }
    return {};
}

void PostgresSqlWriter::nextvalSteps(Translation &t) {
    for (const std::string &sequence : nextvals_) {
        t.steps.push_back({"SELECT nextval(" + quoteText(quotedName(sequence)) + ")", false});
        t.atomic = true;
    }
}

std::string PostgresSqlWriter::currval(const std::string &sequence) const {
    return "currval(" + quoteText(quotedName(sequence)) + ")";
}

std::string PostgresSqlWriter::setRole(const SetRoleStatement &s) {
    // The password stays here: the role's members enter it without one, and a password in
    // a statement would reach the server's log.
    return "SET ROLE " + quotedName(s.role.name);
}

} // namespace zdb::oracle
