// A statement that begins with SELECT or WITH is opened as a query; any other is executed
// as a command, so DDL, DML and PL/SQL blocks print nothing on success.
#include "Shell.h"

#include "forms/QuerySpreadsheet.h"
#include "forms/SpreadsheetRows.h"
#include "platform/core/InstallationSettings.h"
#include "platform/core/OutputFile.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/oracle/dialect/OracleDialect.h"
#include "platform/db/oracle/runtime/Session.h"

#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zsql {

namespace {

// The database takes this name on opening and execute gives it to its query, so both must use the
// same constant.
const QString kAlias = QStringLiteral("zsql");

// The first word of the statement after blanks and comments, upper case.
std::string firstWord(const std::string &sql) {
    // An opening parenthesis is skipped like a blank, so "(SELECT ...) UNION ..." still yields
    // SELECT.
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(') {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            // The index stops on the line break itself, which the next round skips as a blank.
            i = sql.find('\n', i);
            if (i == std::string::npos) {
                return {};
            }
        } else if (sql.compare(i, 2, "/*") == 0) {
            i = sql.find("*/", i + 2);
            if (i == std::string::npos) {
                return {};
            }
            i += 2;
        } else {
            break;
        }
    }
    std::string word;
    for (; i < sql.size(); ++i) {
        const char c = sql[i];
        // Any other character ends the word, so "SELECT*" and "select(1)" both give SELECT.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) {
            break;
        }
        word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return word;
}

// Progress is written when the record count is a multiple of this: at 500, 1000, 1500 and so on.
constexpr int kProgressStep = 500; // workbook rows between two progress lines

} // namespace

Shell::Shell(std::ostream &out, std::ostream &err, OutputMode mode, bool autoCommit)
    : out_(out)
    , err_(err)
    , mode_(mode)
    , autoCommit_(autoCommit) {}

// Defined here, where zdb::Database is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Shell::~Shell() = default;

bool Shell::open(const QString &path, bool create) {
    // Kept so that exportCommand can refuse to write a workbook over the open database. A server
    // connection leaves it empty.
    databasePath_ = path;
    try {
        database_ = std::make_unique<zdb::Database>();
        database_->setAliasName(kAlias);
        database_->setDriverName(QStringLiteral("SQLITE"));
        QStringList params{
            QStringLiteral("DATABASE=") + path,
            QStringLiteral("SQLPASSTHRU MODE=") +
                (autoCommit_ ? QStringLiteral("SHARED AUTOCOMMIT") : QStringLiteral("NOT SHARED"))};
        if (create) {
            params << QStringLiteral("CREATE DATABASE=YES");
        }
        database_->setParams(params);
        database_->open();
        return true;
    } catch (const std::exception &e) {
        err_ << "Não foi possível abrir " << path.toStdString() << ": " << e.what() << '\n';
        // After a failure no half-open database remains, so finish finds a null pointer and has
        // nothing to roll back.
        database_.reset();
        return false;
    }
}

bool Shell::openOdbc(const QString &connectionString) {
    return openServer(QStringLiteral("ODBC"), connectionString,
                      "Não foi possível conectar pelo ODBC: ");
}

bool Shell::openPostgres(const QString &connectionString) {
    return openServer(QStringLiteral("POSTGRESQL"), connectionString,
                      "Não foi possível conectar ao PostgreSQL: ");
}

bool Shell::openServer(const QString &driver, const QString &connectionString,
                       const char *failure) {
    try {
        const zelta::InstallationSettings settings = zelta::InstallationSettings::load();
        // Problems in the settings are only reported; the connection is still tried with whatever
        // was loaded.
        for (const QString &problem : settings.problems) {
            err_ << problem.toStdString() << '\n';
        }
        database_ = std::make_unique<zdb::Database>();
        database_->setAliasName(kAlias);
        database_->setDriverName(driver);
        database_->setParams({QStringLiteral("CONNECTION STRING=") + connectionString,
                              QStringLiteral("USER NAME=") + settings.userName,
                              QStringLiteral("PASSWORD=") + settings.password,
                              QStringLiteral("SQLPASSTHRU MODE=") +
                                  (autoCommit_ ? QStringLiteral("SHARED AUTOCOMMIT")
                                               : QStringLiteral("NOT SHARED"))});
        database_->open();
        return true;
    } catch (const std::exception &e) {
        // The connection string may hold a password: it is not repeated here. The driver's
        // own log-in error already says that it could not connect.
        const std::string what = e.what();
        err_ << (what.starts_with("Não foi possível conectar") ? "" : failure) << what << '\n';
        database_.reset();
        return false;
    }
}

// Chooses the route in execute and guards exportCommand. Only the first word counts: "-- totals"
// followed by a line "select ..." is a query.
bool Shell::returnsRows(const std::string &sql) const {
    const std::string word = firstWord(sql);
    return word == "SELECT" || word == "WITH";
}

std::vector<Column> Shell::fetch(const QString &sql, Target target, const RowSink &sink) {
    zdb::ResultSet result;
    result.exactNumbersAsText = true; // every digit a server's decimal has
    // The table shows numbers and dates as Oracle's shell does, by the session's NLS settings;
    // CSV and the workbook keep them machine-readable.
    const zdb::oracle::Session *nls =
        target == Target::Table ? zdb::oracle::oracleSession(database_->driver()) : nullptr;
    // The workbook's rows wait for the kinds of untyped columns: a null is 0 in a number
    // column and blank in a text one.
    const bool settledFirst = target == Target::Workbook;
    // Built late because it needs result.columns, which is read only once the first row arrives or
    // the execution has ended.
    std::optional<ResultReader> reader;
    std::exception_ptr failure; // of the sink: it stops the fetch, then goes on up
    // Hands over every row held in the store, then empties it. For CSV and the table that is one
    // row at a time; for the workbook it may first be a backlog. Clearing keeps rows from being
    // delivered twice and the store from growing.
    const auto deliver = [&] {
        for (int r = 0; r < result.rows.rowCount(); ++r) {
            sink(reader->columns(), reader->read(result.rows, r));
        }
        result.rows.clearRows();
    };
    // Called for each row the driver adds; returning false asks it to stop.
    result.onRow = [&] {
        try {
            if (!reader) {
                reader.emplace(result.columns, target, nls);
            }
            // The row just added is the last one, and the rows before it have already been looked
            // at, so settling from this one is enough. With a workbook column holding NULL, NULL,
            // 7, the first two rows wait, the third makes the column Number, and all three go out
            // together. If some column stays null throughout, the rows wait until the end.
            reader->settleFrom(result.rows, result.rows.rowCount() - 1);
            if (!settledFirst || reader->settled()) {
                deliver();
            }
            return true;
        } catch (...) {
            // The exception is kept instead of being thrown through the driver's code, and is
            // rethrown once execute has returned.
            failure = std::current_exception();
            return false;
        }
    };
    database_->driver().execute(sql, zdb::Params(), &result, database_->commitMode());
    // Checked before the final delivery, so a sink that has failed is not called again with the
    // rows left in the store.
    if (failure) {
        std::rethrow_exception(failure);
    }
    // No row came: the reader is still needed to give the columns their names and kinds.
    if (!reader) {
        reader.emplace(result.columns, target, nls);
    }
    // Must come before the last deliver: rows held back for the workbook need the final kinds.
    reader->settleRest();
    deliver();
    return reader->columns();
}

bool Shell::execute(const Statement &statement) {
    try {
        const QString sql = QString::fromStdString(statement.text);
        // The command route ends here without touching the output stream.
        if (!returnsRows(statement.text)) {
            zdb::Query query;
            query.setAliasName(kAlias);
            query.sql().setText(sql);
            query.execSql();
            return true;
        }
        if (mode_ == OutputMode::Csv) {
            // The header goes out with the first row, not before the query, so a statement that
            // fails at once prints no header.
            bool header = false;
            const std::vector<Column> columns =
                fetch(sql, Target::Csv, [&](const std::vector<Column> &now, const Row &row) {
                    if (!header) {
                        ResultPrinter::writeCsvHeader(out_, now);
                        header = true;
                    }
                    ResultPrinter::writeCsvRow(out_, row);
                });
            // A result without rows still prints its header, from the columns fetch returns.
            if (!header) {
                ResultPrinter::writeCsvHeader(out_, columns);
            }
        } else {
            // The table's widths need every row first.
            std::vector<Row> rows;
            // The sink ignores the columns it is given, since their kinds may still change; the
            // alignment uses the final ones returned here.
            const std::vector<Column> columns =
                fetch(sql, Target::Table,
                      [&](const std::vector<Column> &, const Row &row) { rows.push_back(row); });
            ResultPrinter::writeTable(out_, columns, rows);
        }
        out_.flush();
        return true;
    } catch (const std::exception &e) {
        out_.flush(); // the rows printed before a failure stay printed
        if (scripted_) {
            err_ << "Erro no comando da linha " << statement.firstLine << ": ";
        }
        err_ << e.what() << '\n';
        return false;
    }
}

int Shell::finish(bool ok) {
    // With no open transaction there is nothing to end, and the exit code simply reflects `ok`.
    if (!database_ || !database_->inTransaction()) {
        return ok ? 0 : 1;
    }
    try {
        // Only a commit that succeeds returns 0. If it throws, the message is printed and the code
        // falls through to 1, so a script whose statements all worked can still fail here.
        if (ok) {
            database_->commit();
            return 0;
        }
        database_->rollback();
        err_ << "Alterações pendentes desfeitas (rollback).\n";
    } catch (const std::exception &e) {
        err_ << e.what() << '\n';
    }
    return 1;
}

int Shell::runScript(std::istream &in) {
    // Set before the first statement, because execute adds the line number to its messages only
    // when this is true.
    scripted_ = true;
    StatementSplitter splitter;
    std::string line;
    while (std::getline(in, line)) {
        if (auto statement = splitter.addLine(line)) {
            if (!execute(*statement)) {
                return finish(false);
            }
        }
    }
    // The last statement may lack its ';' or '/' line; what the splitter still holds is run as
    // well.
    if (auto statement = splitter.finish()) {
        if (!execute(*statement)) {
            return finish(false);
        }
    }
    return finish(true);
}

// Only a ';' that is the last code of its line ends a statement: "SELECT 1;" and "SELECT 2;" on
// two lines give two statements, but on one line they give a single one.
std::vector<Statement> Shell::splitCommand(const std::string &text) {
    std::istringstream in(text);
    StatementSplitter splitter;
    std::vector<Statement> statements;
    std::string line;
    while (std::getline(in, line)) {
        if (auto statement = splitter.addLine(line)) {
            statements.push_back(std::move(*statement));
        }
    }
    if (auto statement = splitter.finish()) {
        statements.push_back(std::move(*statement));
    }
    return statements;
}

int Shell::runCommand(const std::string &text) {
    // The text is split completely before the first statement runs. Several statements run in
    // order, and a failure skips the rest and rolls back what is pending.
    for (const Statement &statement : splitCommand(text)) {
        if (!execute(statement)) {
            return finish(false);
        }
    }
    return finish(true);
}

int Shell::exportCommand(const std::string &text, const QString &path, bool showProgress) {
    const std::vector<Statement> statements = splitCommand(text);
    // Checked before anything is run, so a command such as DELETE is refused without effect.
    if (statements.size() != 1 || !returnsRows(statements.front().text)) {
        err_ << "--xlsx exporta o resultado de um único comando SELECT\n";
        return 1;
    }
    try {
        // The database itself, a folder or a socket is refused before the query runs.
        zelta::checkOutputTarget(path, {databasePath_});
        // Created with the first row, when the column names for its header are known, so a query
        // that fails before that never starts a workbook.
        std::optional<zelta::SpreadsheetRows> sheet;
        const auto start = [&](const std::vector<Column> &columns) {
            QStringList header;
            for (const Column &c : columns) {
                header << QString::fromStdString(c.name);
            }
            sheet.emplace(path, header);
        };
        const std::vector<Column> columns =
            fetch(QString::fromStdString(statements.front().text), Target::Workbook,
                  [&](const std::vector<Column> &now, const Row &row) {
                      if (!sheet) {
                          start(now);
                      }
                      sheet->nextRecord();
                      for (std::size_t c = 0; c < row.size(); ++c) {
                          const int column = static_cast<int>(c);
                          const Cell &cell = row[c];
                          // The cell's own kind is tested before the column's, because a value
                          // that did not fit a number or date column arrives as text and must be
                          // written as such.
                          if (cell.kind == CellKind::Text) {
                              sheet->writeText(column, QString::fromStdString(cell.text));
                          } else if (now[c].kind == CellKind::Number) {
                              sheet->writeNumber(column, cell.number);
                          } else if (now[c].kind == CellKind::Date) {
                              sheet->writeDateTime(column, cell.number);
                          }
                      }
                      if (showProgress && sheet->recordCount() % kProgressStep == 0) {
                          err_ << "\rExportando: " << sheet->recordCount() << " registros"
                               << std::flush;
                      }
                  });
        // A query without rows still gives a workbook, with the header alone.
        if (!sheet) {
            start(columns);
        }
        // Reached only after every row has been written; an exception before this point leaves by
        // the catch below without a commit.
        const QStringList cut = sheet->commit();
        if (showProgress) {
            err_ << "\rExportando: " << sheet->recordCount() << " registros\n";
        }
        if (!cut.isEmpty()) {
            // The message's last character is cut off so that a colon and the list of names can
            // follow; the full stop is added back at the end.
            err_ << zelta::QuerySpreadsheet::cutMessage(cut.size()).chopped(1).toStdString() << ": "
                 << cut.join(QStringLiteral(", ")).toStdString() << ".\n";
        }
        return 0;
    } catch (const std::exception &e) {
        err_ << e.what() << '\n';
        return 1;
    }
}

} // namespace zsql
