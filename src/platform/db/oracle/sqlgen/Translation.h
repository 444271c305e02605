// What the translator hands the SQLite driver for one Oracle statement: the SQLite
// statements to run in order, the Oracle name and type of every result column, and how
// the steps are to be run.
#pragma once

#include "platform/db/oracle/OraType.h"
#include "platform/db/oracle/ast/Statement.h"

#include <string>
#include <vector>

namespace zdb::oracle {

struct SqlStep {
    std::string sql;
    // COMMIT/ROLLBACK: Oracle ends an open transaction; with none open (SQLite's
    // autocommit), there is nothing to do and the step is skipped.
    bool onlyInTransaction = false;
};

struct ResultColumn {
    std::string name; // as Oracle names it: upper case unless quoted
    OraType type = OraType::Unknown;
};

struct Translation {
    StatementKind kind = StatementKind::Select;
    std::vector<SqlStep> steps;          // in order; for a query the last one returns rows
    std::vector<ResultColumn> columns;   // of a query; empty otherwise
    std::vector<std::string> parameters; // bind names in the translated SQL, first use order
    bool returnsRows = false;
    // A PL/SQL block, or a statement with a step before it (NEXTVAL): all steps take
    // effect or none (the driver wraps them in a savepoint).
    bool atomic = false;
    // The statement holds a secret (SET ROLE ... IDENTIFIED BY): never cached, logged or
    // shown.
    bool sensitive = false;
    // The SQLite name of the table an INSERT, UPDATE or DELETE changes; empty otherwise.
    std::string table;

    // DML or a block: what opens a transaction on Oracle's terms.
    bool changesData() const {
        return kind == StatementKind::Insert || kind == StatementKind::Update ||
               kind == StatementKind::Delete || kind == StatementKind::Merge ||
               kind == StatementKind::Block || kind == StatementKind::Call;
    }
    // DDL, which Oracle runs after committing what is pending.
    bool isDefinition() const {
        return kind == StatementKind::CreateTable || kind == StatementKind::CreateIndex ||
               kind == StatementKind::CreateSequence || kind == StatementKind::Drop;
    }
};

} // namespace zdb::oracle
