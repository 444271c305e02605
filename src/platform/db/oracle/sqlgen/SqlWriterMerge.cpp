// MERGE as SQLite steps run all or nothing: a check that no target row matches two source rows
// (ORA-30926), an UPDATE ... FROM for the matched rows, an INSERT ... SELECT of the source rows
// that match none. The ON condition's target columns cannot change (the resolver refuses it),
// so the insert, run after the update, sees the same matches Oracle's single pass sees.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

namespace zdb::oracle {

void SqlWriter::merge(const MergeStatement &m, Translation &t) {
    const TableInfo &table = *m.target.table;
    const std::string alias = quoteName(m.target.sqlAlias);
    const std::string target = tableName(table.sqlName) + " AS " + alias;
    std::string saved;
    saved.swap(out_);
    fromItem(m.source);
    const std::string source = take();
    out_.swap(saved);
    const std::string on = "(" + text(*m.on, false) + ")";

    if (m.matched) {
        const std::string updated =
            m.updateWhere ? on + " AND (" + text(*m.updateWhere, false) + ")" : on;
        t.steps.push_back(
            {"SELECT " +
                 raised("ORA-30926: unable to get a stable set of rows in the source tables",
                        OraType::Unknown) +
                 " FROM " + target + " JOIN " + source + " ON " + updated + " GROUP BY " +
                 rowid(alias) + " HAVING count(*) > 1",
             false});
        std::string sql = "UPDATE " + target + " SET ";
        for (std::size_t i = 0; i < m.assignments.size(); ++i) {
            const Assignment &a = m.assignments[i];
            const ColumnDef &c = table.columns[static_cast<std::size_t>(a.targetColumn)];
            sql +=
                (i ? ", " : "") + columnName(c.name) + " = " + assigned(*a.value, c, table.sqlName);
        }
        t.steps.push_back({sql + " FROM " + source + " WHERE " + updated, false});
    }
    if (m.notMatched) {
        std::string sql = "INSERT INTO " + tableName(table.sqlName) + " (";
        for (std::size_t i = 0; i < m.targetColumns.size(); ++i) {
            sql += (i ? ", " : "") +
                   columnName(table.columns[static_cast<std::size_t>(m.targetColumns[i])].name);
        }
        sql += ") SELECT ";
        for (std::size_t i = 0; i < m.values.size(); ++i) {
            const ColumnDef &c = table.columns[static_cast<std::size_t>(m.targetColumns[i])];
            sql += (i ? ", " : "") + assigned(*m.values[i], c, table.sqlName);
        }
        sql +=
            " FROM " + source + " WHERE NOT EXISTS (SELECT 1 FROM " + target + " WHERE " + on + ")";
        if (m.insertWhere) {
            sql += " AND (" + text(*m.insertWhere, false) + ")";
        }
        t.steps.push_back({sql, false});
    }
    t.table = table.sqlName;
    t.atomic = true;
}

} // namespace zdb::oracle
