// The Oracle session of one connection, as the dialect's SQL functions see it: NLS date format
// (Oracle's default "DD-MON-RR" until changed) and numeric characters, the connection's
// parameters (NAME=VALUE, USER NAME among them), a typed place where host objects keep their
// per-session values (the working company, for instance), the hook that SET ROLE hands its
// role and password to, and the clock SYSDATE reads.
//
// One Session per connection; it must outlive the connection's SQL functions (close the
// connection first). Everything runs on the connection's thread: no locking.
#pragma once

#include "platform/db/oracle/runtime/DateFormat.h"
#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zdb::oracle {

class ZDB_ORACLE_EXPORT Session {
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // NLS_DATE_FORMAT: the model of the implicit conversions between DATE and text.
    // Throws OraError (ORA-01821) for an invalid model and keeps the old one.
    void setNlsDateFormat(std::string_view model);
    const DateFormat &nlsDateFormat() const { return dateFormat_; }

    // NLS_NUMERIC_CHARACTERS: decimal character then group separator, e.g. ",." Throws
    // OraError (ORA-12705) unless they are two different characters, neither a digit, a sign
    // or '<' / '>'.
    void setNlsNumericCharacters(std::string_view chars);
    char decimalChar() const { return decimal_; }
    char groupChar() const { return group_; }

    // A DATE and a NUMBER as the session shows them without a format model (NLS settings).
    std::string dateText(double days) const;
    std::string numberText(double value) const;

    // ALTER SESSION SET name = value (NLS_DATE_FORMAT, NLS_NUMERIC_CHARACTERS; name in any
    // case). Throws OraError: ORA-02248 for another name.
    void alter(std::string_view name, std::string_view value);

    // The connection's parameter list, in order. Names compare ignoring ASCII case.
    using Parameter = std::pair<std::string, std::string>;
    void setParameters(std::vector<Parameter> parameters);
    // From NAME=VALUE lines separated by '\n' (a line without '=' is a name with no value).
    void setParameterLines(std::string_view lines);
    const std::vector<Parameter> &parameters() const { return parameters_; }
    std::optional<std::string> parameter(std::string_view name) const;
    std::string userName() const; // the USER NAME parameter, or empty

    // Each sequence's value from this session's last NEXTVAL (what CURRVAL returns); none
    // before the session's first NEXTVAL of it.
    void setSequenceValue(const std::string &sequence, std::int64_t value) {
        sequenceValues_[sequence] = value;
    }
    std::optional<std::int64_t> sequenceValue(const std::string &sequence) const {
        const auto it = sequenceValues_.find(sequence);
        return it == sequenceValues_.end() ? std::nullopt : std::optional(it->second);
    }

    // Per-session state of a host object: one T per session, made on first use with T's
    // default constructor, alive as long as the session.
    template <class T>
    T &hostState() {
        std::shared_ptr<void> &slot = stateSlot(typeid(T));
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T *>(slot.get());
    }

    // SET ROLE role IDENTIFIED BY password. The hook decides (throws OraError to refuse);
    // without a hook every role is granted. The password is passed on, never kept.
    using RoleHook = std::function<void(std::string_view role, std::string_view password)>;
    void setRoleHook(RoleHook hook) { roleHook_ = std::move(hook); }
    void setRole(std::string_view role, std::string_view password) const;

    // SYSDATE's clock: a DATE value (days), by default the local wall clock. Tests pin it.
    using Clock = std::function<double()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    double now() const;

private:
    std::shared_ptr<void> &stateSlot(const std::type_info &type);

    DateFormat dateFormat_;
    char decimal_ = '.';
    char group_ = ',';
    std::vector<Parameter> parameters_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> hostStates_;
    std::unordered_map<std::string, std::int64_t> sequenceValues_; // by SQLite key "SCHEMA.NAME"
    RoleHook roleHook_;
    Clock clock_;
};

} // namespace zdb::oracle
