// A statement that begins with SELECT or WITH is opened as a query; any other is executed
// as a command, so DDL, DML and PL/SQL blocks print nothing on success.
#include "Shell.h"

#include "forms/QuerySpreadsheet.h"
#include "platform/core/InstallationSettings.h"
#include "platform/core/OutputFile.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/oracle/dialect/OracleDialect.h"
#include "platform/db/oracle/runtime/Session.h"

#include <sstream>
#include <string>
#include <vector>

namespace zsql {

namespace {

const QString kAlias = QStringLiteral("zsql");

CellKind kindOf(zdb::FieldType type) {
    switch (type) {
    case zdb::FieldType::Integer:
    case zdb::FieldType::Float:
    case zdb::FieldType::Boolean:
        return CellKind::Number;
    case zdb::FieldType::Date:
    case zdb::FieldType::DateTime:
        return CellKind::Date;
    default:
        return CellKind::Text;
    }
}

// The first word of the statement after blanks and comments, upper case.
std::string firstWord(const std::string &sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(') {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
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
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) {
            break;
        }
        word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return word;
}

// A plain number text without a fraction or an exponent.
bool isWhole(const std::string &text) {
    return !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
}

} // namespace

Shell::Shell(std::ostream &out, std::ostream &err, OutputMode mode, bool autoCommit)
    : out_(out)
    , err_(err)
    , mode_(mode)
    , autoCommit_(autoCommit) {}

Shell::~Shell() = default;

bool Shell::open(const QString &path, bool create) {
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
        database_.reset();
        return false;
    }
}

bool Shell::openOdbc(const QString &connectionString) {
    try {
        const zelta::InstallationSettings settings = zelta::InstallationSettings::load();
        for (const QString &problem : settings.problems) {
            err_ << problem.toStdString() << '\n';
        }
        database_ = std::make_unique<zdb::Database>();
        database_->setAliasName(kAlias);
        database_->setDriverName(QStringLiteral("ODBC"));
        database_->setParams({QStringLiteral("CONNECTION STRING=") + connectionString,
                              QStringLiteral("USER NAME=") + settings.userName,
                              QStringLiteral("PASSWORD=") + settings.password,
                              QStringLiteral("SQLPASSTHRU MODE=") +
                                  (autoCommit_ ? QStringLiteral("SHARED AUTOCOMMIT")
                                               : QStringLiteral("NOT SHARED"))});
        database_->open();
        return true;
    } catch (const std::exception &e) {
        // The connection string may hold a password: it is not repeated here.
        err_ << "Não foi possível conectar pelo ODBC: " << e.what() << '\n';
        database_.reset();
        return false;
    }
}

bool Shell::returnsRows(const std::string &sql) const {
    const std::string word = firstWord(sql);
    return word == "SELECT" || word == "WITH";
}

bool Shell::execute(const Statement &statement) {
    try {
        zdb::Query query;
        query.setAliasName(kAlias);
        query.sql().setText(QString::fromStdString(statement.text));
        if (!returnsRows(statement.text)) {
            query.execSql();
            return true;
        }
        query.open();
        std::vector<Column> columns;
        for (int c = 0; c < query.fieldCount(); ++c) {
            const zdb::Field &f = query.field(c);
            columns.push_back(Column{f.fieldName().toStdString(), kindOf(f.dataType())});
        }
        // The table shows numbers and dates as Oracle's shell does, by the session's NLS
        // settings; CSV keeps them machine-readable.
        const zdb::oracle::Session *nls =
            mode_ == OutputMode::Table ? zdb::oracle::oracleSession(database_->driver()) : nullptr;
        std::vector<Row> rows;
        rows.reserve(static_cast<std::size_t>(query.recordCount()));
        for (int r = 0; r < query.recordCount(); ++r) {
            Row &row = rows.emplace_back();
            for (int c = 0; c < query.fieldCount(); ++c) {
                const zdb::Field &f = query.field(c);
                Cell cell;
                if (!f.isNullAt(r)) {
                    cell.kind = columns[static_cast<std::size_t>(c)].kind;
                    if (cell.kind == CellKind::Number) {
                        cell.number = f.asFloatAt(r);
                        cell.text = f.numberTextAt(r).toStdString(); // every digit it holds
                    } else if (cell.kind == CellKind::Date) {
                        cell.number = f.asDateTimeAt(r);
                    }
                    if (nls && cell.kind != CellKind::Text) {
                        // TO_CHAR gives a whole number all its digits, like the plain text.
                        cell.text = cell.kind == CellKind::Date ? nls->dateText(cell.number)
                                    : isWhole(cell.text)        ? cell.text
                                                                : nls->numberText(cell.number);
                        cell.kind = CellKind::Text;
                    } else if (cell.kind == CellKind::Text) {
                        cell.text = f.asStringAt(r).toStdString();
                    }
                }
                row.push_back(std::move(cell));
            }
        }
        if (mode_ == OutputMode::Csv) {
            ResultPrinter::writeCsv(out_, columns, rows);
        } else {
            ResultPrinter::writeTable(out_, columns, rows);
        }
        out_.flush();
        return true;
    } catch (const std::exception &e) {
        if (scripted_) {
            err_ << "Erro no comando da linha " << statement.firstLine << ": ";
        }
        err_ << e.what() << '\n';
        return false;
    }
}

int Shell::finish(bool ok) {
    if (!database_ || !database_->inTransaction()) {
        return ok ? 0 : 1;
    }
    try {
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
    if (auto statement = splitter.finish()) {
        if (!execute(*statement)) {
            return finish(false);
        }
    }
    return finish(true);
}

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
    for (const Statement &statement : splitCommand(text)) {
        if (!execute(statement)) {
            return finish(false);
        }
    }
    return finish(true);
}

int Shell::exportCommand(const std::string &text, const QString &path, bool showProgress) {
    const std::vector<Statement> statements = splitCommand(text);
    if (statements.size() != 1 || !returnsRows(statements.front().text)) {
        err_ << "--xlsx exporta o resultado de um único comando SELECT\n";
        return 1;
    }
    try {
        // The database itself, a folder or a socket is refused before the query runs.
        zelta::checkOutputTarget(path, {databasePath_});
        zdb::Query query;
        query.setAliasName(kAlias);
        query.sql().setText(QString::fromStdString(statements.front().text));
        query.open();
        zelta::QuerySpreadsheet xls;
        xls.setFileName(path);
        zelta::QuerySpreadsheet::Progress progress;
        if (showProgress) {
            progress = [this](int done, int total) {
                err_ << "\rExportando: " << done << " de " << total << " registros" << std::flush;
                if (done == total) {
                    err_ << '\n';
                }
            };
        }
        const QStringList cut = xls.save(query, progress);
        if (!cut.isEmpty()) {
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
