// The shell proper: one embedded database (or a server, in its own SQL), statements run one at
// a time through the database client (so they get the Oracle dialect the client's driver gives
// them), results printed as CSV or as an aligned table, errors on the error stream. CSV and
// workbook rows are written while the query is fetched, so the first line of a long result
// comes out at once and memory does not grow with the rows. As in Oracle's own shell, changes
// stay pending until COMMIT: a script that ends normally commits them; the first failing
// statement stops it and rolls back what is pending. In autocommit mode every statement
// commits on its own.
#pragma once

#include "ResultPrinter.h"
#include "ResultReader.h"
#include "StatementSplitter.h"

#include <QString>

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace zdb {
class Database;
}

namespace zsql {

enum class OutputMode { Table, Csv };

class Shell {
public:
    Shell(std::ostream &out, std::ostream &err, OutputMode mode, bool autoCommit = false);
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    // Opens the database file, making it when missing only with `create`. False, with the
    // message on the error stream, when it cannot.
    bool open(const QString &path, bool create = false);
    // Connects through ODBC with the installation's user and password. False, with the
    // message on the error stream, when it cannot.
    bool openOdbc(const QString &connectionString);
    // Connects to PostgreSQL with a libpq connection string ("host=... dbname=..." or a
    // postgresql:// URI) and the installation's user and password. False, with the message
    // on the error stream, when it cannot.
    bool openPostgres(const QString &connectionString);

    // Runs one statement and prints its rows, if it returns any. False, with the message on
    // the error stream, when it fails.
    bool execute(const Statement &statement);

    // Runs the statements of `in` in order (StatementSplitter) up to the first failure.
    // Returns the exit code: 0, or 1 after a failure.
    int runScript(std::istream &in);
    // Runs the text of -c as one statement (a trailing ';' or '/' line is allowed).
    int runCommand(const std::string &text);
    // Runs the text of -c, which must be one query, and writes its rows to the workbook at
    // `path` instead of printing them; `path` changes only when the workbook is complete.
    // Returns the exit code: 0, or 1 after a failure (message on the error stream). With
    // `showProgress` the rows written so far are counted on one line of the error stream.
    int exportCommand(const std::string &text, const QString &path, bool showProgress = false);

private:
    using RowSink = std::function<void(const std::vector<Column> &columns, const Row &row)>;

    bool openServer(const QString &driver, const QString &connectionString, const char *failure);
    bool returnsRows(const std::string &sql) const;
    // Runs the query and hands each row to `sink`, read for `target`, as it is fetched, with
    // the columns as they stand then; returns the columns with their final kinds.
    std::vector<Column> fetch(const QString &sql, Target target, const RowSink &sink);
    static std::vector<Statement> splitCommand(const std::string &text);
    // The end of a run: commits what is pending (ok) or rolls it back, saying so. Returns
    // the exit code.
    int finish(bool ok);

    std::ostream &out_;
    std::ostream &err_;
    OutputMode mode_;
    bool autoCommit_;
    std::unique_ptr<zdb::Database> database_;
    QString databasePath_;  // the file opened, never an output
    bool scripted_ = false; // statements come from a script: errors name their line
};

} // namespace zsql
