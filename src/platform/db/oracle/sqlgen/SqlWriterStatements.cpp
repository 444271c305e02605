// Writing statements: queries, DML with Oracle's conversions on store (NUMBER(p,s) rounds to
// its scale, sizes are checked), procedure calls and blocks, session and transaction
// commands, and the DDL, storing tables as "SCHEMA.TABLE" with the Oracle type text.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/sqlgen/ConstraintErrors.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

namespace zdb::oracle {
namespace {

// Turns one resolved statement into a Translation: an ordered list of SQLite steps plus what the
// caller must know about them, such as the table changed and whether they run all or nothing.
// write starts it and statement picks the case. Simple statements come back as one string and
// share a tail that puts the sequence updates in front, while MERGE, blocks, transaction commands
// and some DDL add their own steps. Values stored by INSERT, UPDATE and MERGE pass through
// assigned, which applies the column's rounding and size checks.
bool hasBind(const Expr &e) {
    if (e.kind == ExprKind::Bind) {
        return true;
    }
    for (const ExprPtr &a : e.args) {
        if (a && hasBind(*a)) {
            return true;
        }
    }
    return false;
}

// "SCHEMA"."TABLE"."COLUMN" as Oracle's messages write a column.
std::string oracleColumnName(const std::string &table, const std::string &column) {
    // Each dot closes one quoted part and opens the next: table HR.EMP with column NAME gives
    // "HR"."EMP"."NAME".
    std::string out = "\"";
    for (const char c : table) {
        out += c == '.' ? std::string("\".\"") : std::string(1, c);
    }
    return out + "\".\"" + column + "\"";
}

} // namespace

// The kind is set once, from the outermost statement, so a block keeps its own kind whatever its
// children are. The parameters are copied last, after all the steps have been written.
Translation SqlWriter::write(const Statement &statement) {
    Translation t;
    t.kind = statement.kind;
    this->statement(statement, t);
    t.parameters = parameters_;
    return t;
}

// Wraps a value in the SQL that makes it fit the column: rounding and a range check for numbers, a
// length check and padding for text. The result may contain the value's text more than once. A
// NULL met at run time makes each check's comparison NULL, so it falls to the ELSE branch and is
// stored as NULL.
std::string SqlWriter::assigned(const Expr &v, const ColumnDef &column, const std::string &table) {
    std::string x = text(v, true);
    if (v.kind == ExprKind::Null) {
        return x;
    }
    // FLOAT is kept out because Oracle counts its precision in binary digits, which says nothing
    // about decimal places.
    if (column.type == OraType::Number && column.precision >= 0 &&
        column.declaredType.rfind("FLOAT", 0) != 0) {
        const int scale = column.scale >= 0 ? column.scale : 0;
        x = std::string(runtime(RuntimeFunction::RoundNum)) + "(" + x + ", " +
            std::to_string(scale) + ")";
        // The digits allowed before the decimal point. NUMBER(7,2) leaves 5, so the limit is 1e5.
        // The check reads the value after rounding: 99999.994 becomes 99999.99 and passes,
        // 99999.996 becomes 100000 and raises the error.
        const int digits = column.precision - scale;
        // Computed values are checked as well; the expression is then evaluated twice.
        if (digits >= 1 && digits <= 38) {
            x = "(CASE WHEN abs(" + x + ") >= 1e" + std::to_string(digits) + " THEN " +
                raised("ORA-01438: value larger than specified precision allowed for this "
                       "column",
                       OraType::Number) +
                " ELSE " + x + " END)";
        }
    } else if (column.type == OraType::Text && column.precision > 0) {
        x = "(CASE WHEN length(" + x + ") > " + std::to_string(column.precision) + " THEN " +
            raised("ORA-12899: value too large for column " + oracleColumnName(table, column.name) +
                       " (maximum: " + std::to_string(column.precision) + ")",
                   OraType::Text) +
            " ELSE " + x + " END)";
        // Padding comes after the length check, so the check sees the value as it was given.
        if (isBlankPadded(column)) {
            x = std::string(runtime(RuntimeFunction::Rpad)) + "(" + x + ", " +
                std::to_string(column.precision) + ")";
        }
    }
    return x;
}

// Cases that fill sql break out to the shared tail, which adds the NEXTVAL steps and then the
// statement. Cases that add their own steps return and skip it. A new case has to choose one of
// the two, or its step is lost or an empty one is added.
void SqlWriter::statement(const Statement &s, Translation &t) {
    // Each child of a block comes through here, so a sequence read by one child is not advanced
    // again for the next.
    nextvals_.clear();
    std::string sql;
    switch (s.kind) {
    case StatementKind::Select: {
        const Query &q = *static_cast<const SelectStatement &>(s).query;
        const QueryBlock &b = *q.blocks.front();
        // A sequence advances once per statement, so NEXTVAL is let in only where the query reads
        // the single row of DUAL, with nothing that groups, sorts or combines rows.
        nextvalAllowed_ = q.blocks.size() == 1 && b.groupBy.empty() && !b.distinct &&
                          q.orderBy.empty() && b.from.size() == 1 &&
                          b.from.front().kind == FromItem::Kind::Dual;
        query(q);
        sql = take();
        for (const ColumnInfo &c : q.columns) {
            t.columns.push_back({c.name, c.type});
        }
        t.returnsRows = true;
        break;
    }
    case StatementKind::Insert:
        sql = insert(static_cast<const InsertStatement &>(s));
        t.table = static_cast<const InsertStatement &>(s).target.table->sqlName;
        break;
    case StatementKind::Update:
        sql = update(static_cast<const UpdateStatement &>(s));
        t.table = static_cast<const UpdateStatement &>(s).target.table->sqlName;
        break;
    case StatementKind::Delete:
        sql = remove(static_cast<const DeleteStatement &>(s));
        t.table = static_cast<const DeleteStatement &>(s).target.table->sqlName;
        break;
    case StatementKind::Merge:
        merge(static_cast<const MergeStatement &>(s), t);
        return;
    case StatementKind::Call: {
        const Expr &call = *static_cast<const CallStatement &>(s).call;
        // A procedure runs as a function called from a SELECT. returnsRows is not set here, so the
        // SELECT does not count as a query.
        emit("SELECT " + routineName(call.routine->name) + "(");
        arguments(call.args);
        emit(")");
        sql = take();
        break;
    }
    case StatementKind::Block:
        for (const StatementPtr &child : static_cast<const BlockStatement &>(s).statements) {
            // The steps of a block run all or nothing, and a COMMIT or full ROLLBACK would end the
            // transaction halfway. A nested block comes back through this case, so its children
            // are checked too.
            if (child->kind == StatementKind::Commit || child->kind == StatementKind::Rollback ||
                child->kind == StatementKind::RollbackTo) {
                throw TranslationError(child->span, "COMMIT or ROLLBACK inside a PL/SQL block "
                                                    "is not supported on the embedded database");
            }
            // Children share t: their steps line up in source order, and table holds the name set
            // by the last child that changes one.
            statement(*child, t);
        }
        t.atomic = true;
        return;
    case StatementKind::SetRole: {
        sql = setRole(static_cast<const SetRoleStatement &>(s));
        // The step's text includes the role's password when one is given.
        t.sensitive = true;
        break;
    }
    case StatementKind::AlterSession: {
        const auto &a = static_cast<const AlterSessionStatement &>(s);
        sql = "SELECT " + std::string(runtime(RuntimeFunction::AlterSession)) + "(" +
              quoteText(a.parameter.name) + ", " + quoteText(a.value) + ")";
        break;
    }
    case StatementKind::Commit:
        // Only COMMIT and ROLLBACK set the step's second field to true. ROLLBACK TO does not, as
        // it leaves the transaction open.
        t.steps.push_back({"COMMIT", true});
        return;
    case StatementKind::Rollback:
        t.steps.push_back({"ROLLBACK", true});
        return;
    case StatementKind::Savepoint:
        // Outside a transaction SQLite's SAVEPOINT opens one, as Oracle's first change would.
        t.steps.push_back(
            {"SAVEPOINT " + quoteName(static_cast<const TransactionStatement &>(s).savepoint->name),
             false});
        return;
    case StatementKind::RollbackTo:
        t.steps.push_back(
            {"ROLLBACK TO " +
                 quoteName(static_cast<const TransactionStatement &>(s).savepoint->name),
             false});
        return;
    case StatementKind::CreateTable:
        createTable(static_cast<const CreateTableStatement &>(s), t);
        return;
    case StatementKind::CreateIndex:
        sql = createIndex(static_cast<const CreateIndexStatement &>(s));
        break;
    case StatementKind::CreateSequence:
        createSequence(static_cast<const CreateSequenceStatement &>(s), t);
        return;
    case StatementKind::Drop:
        sql = drop(static_cast<const DropStatement &>(s));
        break;
    }
    nextvalSteps(t);
    t.steps.push_back({std::move(sql), false});
    // A SELECT may leave the flag on, and the next statement of a block must not inherit it.
    nextvalAllowed_ = false;
}

// NEXTVAL: each sequence advances once before the statement, which then reads it.
void SqlWriter::nextvalSteps(Translation &t) {
    // The new value goes through the runtime function before it is stored: with LAST_VALUE 9 and
    // INCREMENT_BY 1 the function gets 10, and its result becomes LAST_VALUE.
    for (const std::string &sequence : nextvals_) {
        t.steps.push_back(
            {"UPDATE " + quoteName(kSequenceTable) + " SET \"LAST_VALUE\" = " +
                 std::string(runtime(RuntimeFunction::NextVal)) + "(" + quoteText(sequence) +
                 ", \"LAST_VALUE\" + \"INCREMENT_BY\") WHERE \"NAME\" = " + quoteText(sequence),
             false});
        // The advance and the statement that reads it succeed or fail together.
        t.atomic = true;
    }
}

std::string SqlWriter::setRole(const SetRoleStatement &r) {
    return "SELECT " + std::string(runtime(RuntimeFunction::SetRole)) + "(" +
           quoteText(r.role.name) + ", " +
           (r.password ? quoteText(r.password->name) : std::string("NULL")) + ")";
}

// Schema and index name become one quoted SQLite name, "HR.IX_EMP", built the same way as in drop,
// which has to find it again. descending runs parallel to columns.
std::string SqlWriter::createIndex(const CreateIndexStatement &ci) {
    std::string sql = std::string(ci.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      quoteName(dotted(ci.name)) + " ON " + quoteName(ci.tableName) + " (";
    for (std::size_t i = 0; i < ci.columns.size(); ++i) {
        sql += (i ? ", " : "") + quoteName(ci.columns[i].name) + (ci.descending[i] ? " DESC" : "");
    }
    return sql + ")";
}

std::string SqlWriter::insert(const InsertStatement &s) {
    const TableInfo &table = *s.target.table;
    std::string sql = "INSERT INTO " + tableName(table.sqlName) + " (";
    for (std::size_t i = 0; i < s.targetColumns.size(); ++i) {
        sql += (i ? ", " : "") +
               columnName(table.columns[static_cast<std::size_t>(s.targetColumns[i])].name);
    }
    sql += ") ";
    // Values and selected columns match targetColumns by position, and each target is itself an
    // index into the table's columns.
    auto column = [&](std::size_t i) -> const ColumnDef & {
        return table.columns[static_cast<std::size_t>(s.targetColumns[i])];
    };
    if (!s.query) {
        // VALUES makes exactly one row, so one advance of a sequence is enough for it.
        nextvalAllowed_ = true;
        sql += "VALUES (";
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            sql += (i ? ", " : "") + assigned(*s.values[i], column(i), table.sqlName);
        }
        nextvalAllowed_ = false;
        return sql + ")";
    }
    // Each selected value is stored through the column's rules: the query's columns are
    // named by position and read back from the outside.
    std::vector<std::string> names;
    // One node serves for every column in turn: assigned turns it into text at once, so changing
    // it for the next column does no harm. It points to rows, which therefore has to live until
    // the loop ends.
    Expr stored(ExprKind::Name, s.span);
    FromItem rows;
    rows.kind = FromItem::Kind::Subquery;
    rows.sqlAlias = "Q";
    for (std::size_t i = 0; i < s.targetColumns.size(); ++i) {
        names.push_back("C" + std::to_string(i + 1));
        rows.columns.push_back({names.back(), OraType::Unknown});
    }
    // INSERT INTO T (A, B) SELECT X, Y FROM S reads X as C1 and Y as C2 from the inner query. The
    // checks then repeat only the short column name, not the selected expression, and apply once
    // to the result of a set operation.
    query(*s.query, &names);
    const std::string inner = take();
    sql += "SELECT ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        stored.binding = Binding::Column;
        stored.source = &rows;
        stored.column = static_cast<int>(i);
        stored.type = column(i).type; // already converted inside
        sql += (i ? ", " : "") + assigned(stored, column(i), table.sqlName);
    }
    return sql + " FROM (" + inner + ") AS \"Q\"";
}

std::string SqlWriter::update(const UpdateStatement &s) {
    const TableInfo &table = *s.target.table;
    std::string sql =
        "UPDATE " + tableName(table.sqlName) + " AS " + quoteName(s.target.sqlAlias) + " SET ";
    for (std::size_t i = 0; i < s.assignments.size(); ++i) {
        const Assignment &a = s.assignments[i];
        const ColumnDef &c = table.columns[static_cast<std::size_t>(a.targetColumn)];
        sql += (i ? ", " : "") + columnName(c.name) + " = " + assigned(*a.value, c, table.sqlName);
    }
    const std::string cap = rowCap(s.rownumBounds);
    // With a ROWNUM bound the WHERE moves into the rowid subquery that cappedRows writes, so the
    // limit counts only rows that pass it. Adding the WHERE here as well would test it twice.
    if (!cap.empty() && cap != "-1") {
        return sql + cappedRows(s.target, s.where.get(), cap);
    }
    if (s.where) {
        sql += " WHERE " + text(*s.where, false);
    }
    return sql;
}

std::string SqlWriter::remove(const DeleteStatement &s) {
    std::string sql =
        "DELETE FROM " + tableName(s.target.table->sqlName) + " AS " + quoteName(s.target.sqlAlias);
    // ROWNUM < 5 gives the cap 4 and the rowid subquery. ROWNUM > 0 lets every row through, gives
    // an empty cap and leaves a plain DELETE.
    const std::string cap = rowCap(s.rownumBounds);
    if (!cap.empty() && cap != "-1") {
        return sql + cappedRows(s.target, s.where.get(), cap);
    }
    if (s.where) {
        sql += " WHERE " + text(*s.where, false);
    }
    return sql;
}

// HR and EMP give HR.EMP, a single name gives itself. Callers quote the result as one SQLite
// identifier, so the dot is part of the name and does not select an attached database.
std::string SqlWriter::dotted(const std::vector<Identifier> &parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += (i ? "." : "") + parts[i].name;
    }
    return out;
}

// Oracle names an unnamed constraint SYS_Cnnnnnnn; ours is stable for a table and position.
std::string SqlWriter::generatedConstraintName(const std::string &table, int ordinal) {
    // Unsigned arithmetic wraps by definition, so the same table and ordinal give the same name on
    // every platform. A change to the hash or to its input would give other names than those
    // already stored in databases.
    std::uint32_t h = 2166136261u;
    for (const char c : table + "#" + std::to_string(ordinal)) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The remainder has at most seven digits, so the padding length cannot go below zero: 4211
    // gives SYS_C0004211.
    const std::string digits = std::to_string(h % 10000000u);
    return "SYS_C" + std::string(7 - digits.size(), '0') + digits;
}

// Writes the table first, then a unique index for each key, then two triggers for each foreign
// key. Keys and references are collected while the table's text is built, because their own steps
// need the table to exist.
void SqlWriter::createTable(const CreateTableStatement &s, Translation &t) {
    const std::string table = dotted(s.name);
    const std::string schema = s.name.size() > 1 ? s.name.front().name : std::string();
    struct Key {
        std::string name; // SCHEMA.NAME, as Oracle's messages show it
        std::vector<std::string> columns;
    };
    std::vector<Key> keys;
    struct Reference {
        std::string name;
        std::vector<std::string> columns;
        std::string parent; // SQLite name
        std::vector<std::string> parentColumns;
    };
    std::vector<Reference> references;
    int ordinal = 0;
    // The ordinal also counts constraints that have a name: after an unnamed column key (1) and a
    // named table key (2), the next unnamed one uses 3. Generated names thus depend on the order
    // of these calls, columns before table constraints.
    auto constraintName = [&](const std::optional<Identifier> &given) {
        ++ordinal;
        std::string name;
        if (given) {
            name = given->name;
        } else {
            name = generatedConstraintName(table, ordinal);
        }
        return schema.empty() ? name : schema + "." + name;
    };
    auto names = [](const std::vector<Identifier> &list) {
        std::vector<std::string> out;
        for (const Identifier &i : list) {
            out.push_back(i.name);
        }
        return out;
    };
    // Collected ahead of the columns, because a PRIMARY KEY declared for the table has to put NOT
    // NULL on columns written before it.
    std::set<std::string> keyColumns;
    for (const TableConstraint &k : s.constraints) {
        if (k.kind == TableConstraint::Kind::PrimaryKey) {
            for (const Identifier &c : k.columns) {
                keyColumns.insert(c.name);
            }
        }
    }

    std::string sql = "CREATE TABLE " + quoteName(table) + " (";
    bool first = true;
    for (const ColumnDefinition &c : s.columns) {
        sql += (first ? "" : ", ") + quoteName(c.name.name) + " " + c.type.text();
        first = false;
        // A key column is NOT NULL in Oracle; SQLite would take NULL in it.
        if (c.notNull || c.primaryKey || keyColumns.count(c.name.name)) {
            sql += " NOT NULL";
        }
        // A column marked both primary and unique gets one index, not two.
        if (c.primaryKey || c.unique) {
            keys.push_back({constraintName(std::nullopt), {c.name.name}});
        }
        if (c.defaultValue) {
            if (hasBind(*c.defaultValue)) {
                throw TranslationError(c.defaultValue->span,
                                       "ORA-01027: bind variables not allowed for data definition "
                                       "operations");
            }
            // SQLite takes an expression as a default only in parentheses.
            sql += " DEFAULT (" + text(*c.defaultValue, true) + ")";
        }
        // Enforced when it names the parent's columns (keys are indexes, not SQLite's
        // primary key, which an unnamed reference would mean).
        if (!c.referencedTable.empty() && c.referencesColumn) {
            sql += " REFERENCES " + quoteName(c.referencedTable) + " (" +
                   quoteName(c.referencesColumn->name) + ")";
            references.push_back({constraintName(std::nullopt),
                                  {c.name.name},
                                  c.referencedTable,
                                  {c.referencesColumn->name}});
        }
    }
    auto columns = [](const std::vector<Identifier> &list) {
        std::string out = "(";
        for (std::size_t i = 0; i < list.size(); ++i) {
            out += (i ? ", " : "") + quoteName(list[i].name);
        }
        return out + ")";
    };
    for (const TableConstraint &k : s.constraints) {
        switch (k.kind) {
        case TableConstraint::Kind::PrimaryKey:
        case TableConstraint::Kind::Unique:
            keys.push_back({constraintName(k.name), names(k.columns)});
            break;
        case TableConstraint::Kind::ForeignKey: {
            const std::string name = constraintName(k.name);
            // A reference that names no parent columns is neither declared nor given triggers, yet
            // it has already used up an ordinal.
            if (!k.referencedColumns.empty()) {
                sql += ", FOREIGN KEY " + columns(k.columns) + " REFERENCES " +
                       quoteName(k.referencedTable) + " " + columns(k.referencedColumns);
                references.push_back(
                    {name, names(k.columns), k.referencedTable, names(k.referencedColumns)});
            }
            break;
        }
        }
    }
    t.steps.push_back({sql + ")", false});

    // Keys as named unique indexes: a violation can then be reported under the key's name.
    for (const Key &k : keys) {
        std::string index =
            "CREATE UNIQUE INDEX " + quoteName(k.name) + " ON " + quoteName(table) + " (";
        for (std::size_t i = 0; i < k.columns.size(); ++i) {
            index += (i ? ", " : "") + quoteName(k.columns[i]);
        }
        t.steps.push_back({index + ")", false});
    }
    // The child's side of a foreign key is checked before SQLite's own check, which cannot
    // name the constraint. The trigger's name carries the parent table, so that a failure on
    // the parent's side (a row that still has children) finds the constraint's name as well.
    for (const Reference &r : references) {
        std::string when;
        std::string match;
        for (std::size_t i = 0; i < r.columns.size(); ++i) {
            // One NULL among the child's columns switches the check off, as SQL does for a
            // composite key. For columns A and B the condition is: A not null, B not null, and no
            // parent row that matches both. The trailing AND joins on to NOT EXISTS.
            when += "NEW." + quoteName(r.columns[i]) + " IS NOT NULL AND ";
            match += (i ? " AND " : "") + quoteName(r.parentColumns[i]) + " = NEW." +
                     quoteName(r.columns[i]);
        }
        // Both triggers share this text and differ only in name and event. RAISE(ABORT) undoes the
        // failing statement and hands its message to the caller.
        const std::string check = " ON " + quoteName(table) + " WHEN " + when +
                                  "NOT EXISTS (SELECT 1 FROM " + quoteName(r.parent) + " WHERE " +
                                  match + ") BEGIN SELECT RAISE(ABORT, " +
                                  quoteText("ORA-02291: integrity constraint (" + r.name +
                                            ") violated - parent key not found") +
                                  "); END";
        const std::string trigger = foreignKeyTriggerPrefix(r.parent) + r.name;
        t.steps.push_back(
            {"CREATE TRIGGER " + quoteName(trigger) + " BEFORE INSERT" + check, false});
        // Only an update that sets one of the key's columns fires the second trigger. The suffix
        // #U keeps its name apart from the first, as SQLite wants trigger names to be unique.
        std::string of;
        for (std::size_t i = 0; i < r.columns.size(); ++i) {
            of += (i ? ", " : "") + quoteName(r.columns[i]);
        }
        t.steps.push_back(
            {"CREATE TRIGGER " + quoteName(trigger + "#U") + " BEFORE UPDATE OF " + of + check,
             false});
    }
    // If an index or trigger cannot be created, the table goes too, so none is left without its
    // constraints.
    t.atomic = true;
}

// All sequences are rows of one table, created along with the first of them. START WITH 100
// INCREMENT BY 10 stores 90, so the first advance reaches 100. Creating the same name again fails
// on the primary key.
void SqlWriter::createSequence(const CreateSequenceStatement &s, Translation &t) {
    const std::string table = quoteName(kSequenceTable);
    t.steps.push_back({"CREATE TABLE IF NOT EXISTS " + table +
                           " (\"NAME\" TEXT PRIMARY KEY, \"LAST_VALUE\" INTEGER NOT NULL, "
                           "\"INCREMENT_BY\" INTEGER NOT NULL)",
                       false});
    // The first NEXTVAL gives START WITH.
    t.steps.push_back({"INSERT INTO " + table + " VALUES (" + quoteText(dotted(s.name)) + ", " +
                           std::to_string(s.start - s.increment) + ", " +
                           std::to_string(s.increment) + ")",
                       false});
    t.atomic = true;
}

// A sequence is only a row, so dropping it is a DELETE, and the name must be spelled as
// createSequence stored it.
std::string SqlWriter::drop(const DropStatement &s) {
    switch (s.object) {
    case DropStatement::Object::Table:
        return "DROP TABLE " + quoteName(s.tableName);
    case DropStatement::Object::Index:
        return "DROP INDEX " + quoteName(dotted(s.name));
    case DropStatement::Object::Sequence:
        return "DELETE FROM " + quoteName(kSequenceTable) +
               " WHERE \"NAME\" = " + quoteText(dotted(s.name));
    }
    return {};
}

} // namespace zdb::oracle
