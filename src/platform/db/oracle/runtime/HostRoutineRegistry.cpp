// Each registered routine is copied into SQLite's keeping with the session pointer, so a
// connection's routines do not depend on the registry that described them.
#include "platform/db/oracle/runtime/HostRoutineRegistry.h"

#include "platform/db/oracle/runtime/Decimal.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/Session.h"
#include "platform/db/oracle/runtime/SqlFunction.h"

#include <memory>
#include <stdexcept>

namespace zdb::oracle {

namespace {

bool isIdentifierChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
}

bool validName(std::string_view upperName) {
    if (upperName.empty() || upperName.size() > 255) {
        return false;
    }
    bool partStart = true;
    for (char c : upperName) {
        if (c == '.') {
            if (partStart) {
                return false;
            }
            partStart = true;
            continue;
        }
        if (!isIdentifierChar(c) || (partStart && !(c >= 'A' && c <= 'Z'))) {
            return false;
        }
        partStart = false;
    }
    return !partStart;
}

// What SQLite keeps per registered routine.
struct Registered {
    HostRoutine routine;
    Session *session;
};

void call(sqlite3_context *ctx, int argc, sqlite3_value **argv) noexcept {
    auto *entry = static_cast<Registered *>(sqlite3_user_data(ctx));
    try {
        HostContext context{sqlite3_context_db_handle(ctx), *entry->session};
        const HostValue value =
            entry->routine.implementation(context, HostArgs(argc, argv, *entry->session));
        if (entry->routine.isProcedure || std::holds_alternative<std::monostate>(value)) {
            sqlite3_result_null(ctx);
        } else if (const auto *i = std::get_if<std::int64_t>(&value)) {
            sqlite3_result_int64(ctx, *i);
        } else if (const auto *d = std::get_if<double>(&value)) {
            sqlite3_result_double(ctx, *d);
        } else {
            sql::resultText(ctx, std::get<std::string>(value));
        }
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "falha inesperada numa rotina do banco", -1);
    }
}

} // namespace

bool HostArgs::isNull(int index) const {
    return sqlite3_value_type(values_[index]) == SQLITE_NULL;
}

double HostArgs::number(int index) const {
    return sql::number(values_[index], session_).toDouble();
}

std::int64_t HostArgs::integer(int index) const {
    return sql::wholeNumber(values_[index], session_);
}

std::string HostArgs::text(int index) const {
    const sql::Text t(values_[index], session_);
    return std::string(t.view());
}

double HostArgs::date(int index) const {
    sqlite3_value *v = values_[index];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        return sqlite3_value_double(v);
    }
    // Today is only needed for formats with RR/YY or without a year; read the clock then.
    return session_.nlsDateFormat().parse(
        sql::rawText(v),
        [](void *s) { return DateParts::fromDays(static_cast<Session *>(s)->now()); },
        const_cast<Session *>(&session_));
}

std::string HostRoutineRegistry::sqlName(std::string_view name) {
    std::string upper(name);
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

void HostRoutineRegistry::add(HostRoutine routine) {
    routine.name = sqlName(routine.name);
    if (!validName(routine.name)) {
        throw std::invalid_argument("nome de rotina do banco inválido: " + routine.name);
    }
    if (!routine.isProcedure && routine.returnType == OraType::Unknown) {
        throw std::invalid_argument("função do banco sem tipo de retorno: " + routine.name);
    }
    if (!routine.implementation) {
        throw std::invalid_argument("rotina do banco sem implementação: " + routine.name);
    }
    std::string key = routine.name;
    routines_.insert_or_assign(std::move(key), std::move(routine));
}

void HostRoutineRegistry::addFunction(std::string_view name, OraType returnType,
                                      std::vector<OraType> parameters,
                                      HostImplementation implementation) {
    add(HostRoutine{std::string(name), false, returnType, std::move(parameters),
                    std::move(implementation)});
}

void HostRoutineRegistry::addProcedure(std::string_view name, std::vector<OraType> parameters,
                                       HostImplementation implementation) {
    add(HostRoutine{std::string(name), true, OraType::Unknown, std::move(parameters),
                    std::move(implementation)});
}

const HostRoutine *HostRoutineRegistry::find(std::string_view name) const {
    const auto it = routines_.find(sqlName(name));
    return it == routines_.end() ? nullptr : &it->second;
}

std::vector<std::string> HostRoutineRegistry::names() const {
    std::vector<std::string> result;
    result.reserve(routines_.size());
    for (const auto &entry : routines_) {
        result.push_back(entry.first);
    }
    return result;
}

void HostRoutineRegistry::addSessionSetup(SessionSetup setup) {
    if (!setup) {
        throw std::invalid_argument("empty session set-up");
    }
    sessionSetups_.push_back(std::move(setup));
}

void HostRoutineRegistry::registerOn(sqlite3 *db, Session *session) const {
    for (const auto &[name, routine] : routines_) {
        auto entry = std::make_unique<Registered>(Registered{routine, session});
        // SQLite owns the entry from here on, also when the registration fails.
        const int rc = sqlite3_create_function_v2(
            db, name.c_str(), routine.arity(), SQLITE_UTF8, entry.release(), call, nullptr, nullptr,
            [](void *p) { delete static_cast<Registered *>(p); });
        if (rc != SQLITE_OK) {
            throw std::runtime_error("não foi possível registrar a rotina do banco " + name + ": " +
                                     sqlite3_errmsg(db));
        }
    }
    for (const SessionSetup &setup : sessionSetups_) {
        HostContext context{db, *session};
        setup(context);
    }
}

} // namespace zdb::oracle
