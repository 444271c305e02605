// Resolution of DDL: tables named by CREATE INDEX, REFERENCES and DROP must exist, a new
// sequence must not; their SQLite names are recorded for the SQL writer.
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Resolver.h"
#include "platform/db/oracle/resolve/ResolverSupport.h"

namespace zdb::oracle {
namespace {

// Checks the names in DDL against the catalog and stores the resolved table names in the
// statement. ddl() is reached from statement() for kinds not handled there, and relies on table()
// for lookups that must succeed and on the catalog itself for those where absence is a valid
// answer. A failed check throws.
[[noreturn]] void error(SourceSpan at, std::string message) {
    throw TranslationError(at, std::move(message));
}

} // namespace

void Resolver::ddl(Statement &s) {
    // An empty scope for DEFAULT expressions: a plain column name in one ends in ORA-00904.
    const Scope none;
    switch (s.kind) {
    case StatementKind::CreateTable: {
        auto &ct = static_cast<CreateTableStatement &>(s);
        const std::string self = joined(ct.name, ct.name.size());
        // Asks the catalog directly, because table() throws when a name is missing, and missing is
        // what a new table's name should be.
        if (catalog_.table(self)) {
            error(ct.name.front().span, "ORA-00955: name is already used by an existing object");
        }
        auto reference = [&](const std::vector<Identifier> &ref, SourceSpan at) -> std::string {
            if (ref.empty()) {
                return {};
            }
            // A table may refer to itself, as when EMP has a column that REFERENCES EMP. It is not
            // in the catalog yet, so table() would fail; its own name is returned instead. An
            // empty reference gives an empty string, meaning no foreign key.
            if (joined(ref, ref.size()) == self) {
                return self;
            }
            return table(ref, at).sqlName;
        };
        for (ColumnDefinition &c : ct.columns) {
            if (c.defaultValue) {
                expr(*c.defaultValue, none);
            }
            c.referencedTable = reference(c.references, c.name.span);
        }
        for (TableConstraint &k : ct.constraints) {
            k.referencedTable = reference(k.references, k.span);
            for (const Identifier &col : k.columns) {
                bool found = false;
                // Constraint columns are looked up among the definitions of this statement, since
                // the catalog has no columns for the table yet.
                for (const ColumnDefinition &c : ct.columns) {
                    found = found || c.name.name == col.name;
                }
                if (!found) {
                    error(col.span, "ORA-00904: \"" + col.name + "\": invalid identifier");
                }
            }
        }
        return;
    }
    case StatementKind::CreateIndex: {
        auto &ci = static_cast<CreateIndexStatement &>(s);
        const TableInfo &t = table(ci.table, ci.span);
        // Stores the name as the catalog spells it, which can differ from the statement's when
        // table() found the table in another schema.
        ci.tableName = t.sqlName;
        for (const Identifier &c : ci.columns) {
            if (t.find(c.name, c.quoted) < 0) {
                error(c.span, "ORA-00904: \"" + c.name + "\": invalid identifier");
            }
        }
        return;
    }
    case StatementKind::CreateSequence: {
        auto &cs = static_cast<CreateSequenceStatement &>(s);
        // The test runs the opposite way from DROP below: here a sequence that is found is the
        // error, there one that is missing.
        if (catalog_.sequence(joined(cs.name, cs.name.size()))) {
            error(cs.name.front().span, "ORA-00955: name is already used by an existing object");
        }
        return;
    }
    case StatementKind::Drop: {
        auto &d = static_cast<DropStatement &>(s);
        if (d.object == DropStatement::Object::Table) {
            d.tableName = table(d.name, d.name.front().span).sqlName;
        } else if (d.object == DropStatement::Object::Sequence &&
                   !catalog_.sequence(joined(d.name, d.name.size()))) {
            error(d.name.front().span, "ORA-02289: sequence does not exist");
        }
        return;
    }
    default:
        return;
    }
}

} // namespace zdb::oracle
