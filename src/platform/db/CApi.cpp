// The C interface for hosts (zelta_db.h) over the driver layer. No exception leaves these
// functions: every failure becomes a return code and a message in the caller's buffer.
#pragma GCC visibility push(default)
#include "platform/db/zelta_db.h"
#pragma GCC visibility pop

#include "platform/core/Utf8Buffer.h"
#include "platform/db/ConnectionHandle.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/Params.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/ValueText.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

void writeError(char *err, size_t errlen, const char *message) {
    zelta::copyUtf8Truncated(err, errlen, message);
}

void clearError(char *err, size_t errlen) {
    if (err && errlen > 0) {
        err[0] = '\0';
    }
}

const char *kInvalidConnection = "Conexão inválida ou já encerrada.";
// What is reported for an exception that is no std::exception (a host callback's own, say).
const char *kUnknownError = "Erro desconhecido.";

// Whether the host may use `c`: made here, not closed, and not waiting to close.
bool usable(const zdb_connection *c) {
    return zdb::handles::isLive(c) && !c->closePending;
}

// Marks a call running on a connection, and closes the connection when a disconnect came
// during the call.
class BusyCall {
public:
    explicit BusyCall(zdb_connection *c)
        : c_(c) {
        ++c_->busy;
    }
    ~BusyCall() {
        if (--c_->busy == 0 && c_->closePending) {
            try {
                zdb::handles::destroy(c_);
            } catch (...) {
                // The call's own result stands; the connection is gone either way.
            }
        }
    }
    BusyCall(const BusyCall &) = delete;
    BusyCall &operator=(const BusyCall &) = delete;

private:
    zdb_connection *c_;
};

void bindTextParams(zdb::Params &params, int n, const char *const *names,
                    const char *const *values) {
    for (int i = 0; i < n; ++i) {
        if (!names || !names[i]) {
            throw zdb::DatabaseError(QStringLiteral("Parâmetro sem nome."));
        }
        zdb::Param &p = params.add(QString::fromUtf8(names[i]));
        if (values && values[i]) {
            p.setAsString(QString::fromUtf8(values[i]));
        } else {
            p.setDataType(zdb::FieldType::String); // NULL pointer: SQL null
        }
    }
}

// Streams the rows of `result` to the host's callback as text.
class RowPrinter {
public:
    RowPrinter(zdb_connection *c, zdb::ResultSet &result, zdb_row_fn fn, void *ctx)
        : c_(c)
        , result_(result)
        , fn_(fn)
        , ctx_(ctx) {}

    bool row() {
        if (names_.empty()) {
            describe();
        }
        zdb::RowStore &rows = result_.rows;
        const int last = rows.rowCount() - 1;
        for (size_t c = 0; c < text_.size(); ++c) {
            const zdb::Cell cell = rows.cell(last, static_cast<int>(c));
            const bool date = result_.columns[c].type == zdb::FieldType::DateTime ||
                              result_.columns[c].type == zdb::FieldType::Date;
            switch (cell.kind) {
            case zdb::CellKind::Null:
                values_[c] = nullptr;
                continue;
            case zdb::CellKind::Text:
            case zdb::CellKind::Blob:
                values_[c] = cell.text;
                continue;
            case zdb::CellKind::Integer:
                if (date) {
                    zdb::writeIsoDateTime(double(cell.integer), text_[c].data());
                } else {
                    zdb::writeInteger(cell.integer, text_[c].data());
                }
                break;
            case zdb::CellKind::Real:
                if (date) {
                    zdb::writeIsoDateTime(cell.real, text_[c].data());
                } else {
                    zdb::writePlainNumber(cell.real, text_[c].data());
                }
                break;
            }
            values_[c] = text_[c].data();
        }
        const int stop = fn_(ctx_, int(names_.size()), namePtrs_.data(), values_.data());
        rows.clearRows();
        return stop == 0 && !c_->closePending;
    }

private:
    void describe() {
        for (const zdb::ColumnInfo &col : result_.columns) {
            names_.push_back(col.name.toUtf8());
        }
        for (const QByteArray &name : names_) {
            namePtrs_.push_back(name.constData());
        }
        text_.resize(names_.size());
        values_.resize(names_.size());
    }

    zdb_connection *c_;
    zdb::ResultSet &result_;
    zdb_row_fn fn_;
    void *ctx_;
    std::vector<QByteArray> names_;
    std::vector<const char *> namePtrs_;
    std::vector<std::array<char, zdb::kValueTextRoom>> text_; // a number's or date's text
    std::vector<const char *> values_;
};

int transactionCall(zdb_connection *c, char *err, size_t errlen,
                    void (zdb::DriverConnection::*call)()) {
    clearError(err, errlen);
    if (!usable(c)) {
        writeError(err, errlen, kInvalidConnection);
        return 1;
    }
    try {
        (c->driver.get()->*call)();
        return 0;
    } catch (const std::exception &e) {
        writeError(err, errlen, e.what());
    } catch (...) {
        writeError(err, errlen, kUnknownError);
    }
    return 1;
}

QStringList paramLines(const char *params) {
    QStringList lines;
    for (QString line : QString::fromUtf8(params ? params : "").split(u'\n')) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (!line.trimmed().isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

extern "C" {

zdb_connection *zdb_connect(const char *driver, const char *params, char *err, size_t errlen) {
    clearError(err, errlen);
    try {
        const QStringList lines = paramLines(params);
        auto connection = zdb::connectDriver(QString::fromUtf8(driver ? driver : ""), lines);
        return zdb::handles::create(std::move(connection));
    } catch (const std::exception &e) {
        writeError(err, errlen, e.what());
    } catch (...) {
        writeError(err, errlen, kUnknownError);
    }
    return nullptr;
}

zdb_connection *zdb_attach_odbc(void *hdbc, const char *params, char *err, size_t errlen) {
    clearError(err, errlen);
    try {
        return zdb::handles::create(zdb::OdbcConnection::attach(hdbc, paramLines(params)));
    } catch (const std::exception &e) {
        writeError(err, errlen, e.what());
    } catch (...) {
        writeError(err, errlen, kUnknownError);
    }
    return nullptr;
}

zdb_connection *zdb_attach_postgres(void *pgconn, const char *params, char *err, size_t errlen) {
    clearError(err, errlen);
    try {
        return zdb::handles::create(zdb::PostgresConnection::attach(pgconn, paramLines(params)));
    } catch (const std::exception &e) {
        writeError(err, errlen, e.what());
    } catch (...) {
        writeError(err, errlen, kUnknownError);
    }
    return nullptr;
}

int zdb_execute(zdb_connection *c, const char *sql, int nparams, const char *const *names,
                const char *const *values, char *err, size_t errlen) {
    clearError(err, errlen);
    if (!usable(c)) {
        writeError(err, errlen, kInvalidConnection);
        return 1;
    }
    const BusyCall busy(c);
    try {
        zdb::Params params;
        bindTextParams(params, nparams, names, values);
        c->driver->execute(QString::fromUtf8(sql ? sql : ""), params, nullptr);
        return 0;
    } catch (const std::exception &e) {
        writeError(err, errlen, e.what());
    } catch (...) {
        writeError(err, errlen, kUnknownError);
    }
    return 1;
}

int zdb_query(zdb_connection *c, const char *sql, int nparams, const char *const *names,
              const char *const *values, zdb_row_fn row, void *ctx, char *err, size_t errlen) {
    clearError(err, errlen);
    if (!usable(c)) {
        writeError(err, errlen, kInvalidConnection);
        return 1;
    }
    const BusyCall busy(c);
    try {
        zdb::Params params;
        bindTextParams(params, nparams, names, values);
        zdb::ResultSet result;
        result.exactNumbersAsText = true;
        RowPrinter printer(c, result, row, ctx);
        if (row) {
            result.onRow = [&printer] { return printer.row(); };
        } else {
            result.onRow = [&result] {
                result.rows.clearRows();
                return true;
            };
        }
        c->driver->execute(QString::fromUtf8(sql ? sql : ""), params, &result);
        return 0;
    } catch (const std::exception &e) {
        writeError(err, errlen, e.what());
    } catch (...) {
        writeError(err, errlen, kUnknownError);
    }
    return 1;
}

int zdb_begin(zdb_connection *c, char *err, size_t errlen) {
    return transactionCall(c, err, errlen, &zdb::DriverConnection::startTransaction);
}

int zdb_commit(zdb_connection *c, char *err, size_t errlen) {
    return transactionCall(c, err, errlen, &zdb::DriverConnection::commit);
}

int zdb_rollback(zdb_connection *c, char *err, size_t errlen) {
    return transactionCall(c, err, errlen, &zdb::DriverConnection::rollback);
}

int zdb_in_transaction(zdb_connection *c) {
    try {
        return usable(c) && c->driver->inTransaction() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void zdb_disconnect(zdb_connection *c) {
    try {
        if (zdb::handles::isLive(c) && c->busy > 0) {
            c->closePending = true;
            return;
        }
        zdb::handles::destroy(c);
    } catch (...) {
        // Nothing to report to: the handle is released all the same.
    }
}

void zdb_cancel(zdb_connection *c) {
    zdb::handles::interrupt(c);
}

} // extern "C"
