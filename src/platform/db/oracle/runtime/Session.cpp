// Session settings are validated when they are set, so a refused ALTER SESSION leaves the
// session as it was.
#include "platform/db/oracle/runtime/Session.h"

#include "platform/core/DateTime.h"
#include "platform/db/oracle/runtime/DateParts.h"
#include "platform/db/oracle/runtime/Decimal.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/TextBuffer.h"

namespace zdb::oracle {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') {
            x = static_cast<char>(x - 'a' + 'A');
        }
        if (y >= 'a' && y <= 'z') {
            y = static_cast<char>(y - 'a' + 'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool validNumericChar(char c) {
    return !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '<' && c != '>' &&
           static_cast<unsigned char>(c) < 0x80 && c != '\0';
}

} // namespace

Session::Session()
    : dateFormat_(DateFormat::compile("DD-MON-RR")) {}

Session::~Session() = default;

void Session::setNlsDateFormat(std::string_view model) {
    dateFormat_ = DateFormat::compile(model);
}

void Session::setNlsNumericCharacters(std::string_view chars) {
    if (chars.size() != 2 || chars[0] == chars[1] || !validNumericChar(chars[0]) ||
        !validNumericChar(chars[1])) {
        throw OraError(ora::kInvalidNlsValue);
    }
    decimal_ = chars[0];
    group_ = chars[1];
}

void Session::alter(std::string_view name, std::string_view value) {
    if (sameName(name, "NLS_DATE_FORMAT")) {
        setNlsDateFormat(value);
    } else if (sameName(name, "NLS_NUMERIC_CHARACTERS")) {
        setNlsNumericCharacters(value);
    } else {
        throw OraError(ora::kInvalidAlterSessionOption);
    }
}

void Session::setParameters(std::vector<Parameter> parameters) {
    parameters_ = std::move(parameters);
}

void Session::setParameterLines(std::string_view lines) {
    std::vector<Parameter> parsed;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            parsed.emplace_back(std::string(line), std::string());
        } else {
            parsed.emplace_back(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
        }
    }
    parameters_ = std::move(parsed);
}

std::optional<std::string> Session::parameter(std::string_view name) const {
    for (const auto &[n, v] : parameters_) {
        if (sameName(n, name)) {
            return v;
        }
    }
    return std::nullopt;
}

std::string Session::userName() const {
    return parameter("USER NAME").value_or(std::string());
}

void Session::setRole(std::string_view role, std::string_view password) const {
    if (roleHook_) {
        roleHook_(role, password);
    }
}

double Session::now() const {
    return clock_ ? clock_() : zelta::now();
}

std::shared_ptr<void> &Session::stateSlot(const std::type_info &type) {
    return hostStates_[std::type_index(type)];
}

std::string Session::dateText(double days) const {
    TextBuffer out;
    dateFormat_.format(DateParts::fromDays(days), out);
    return std::string(out.view());
}

std::string Session::numberText(double value) const {
    char buf[Decimal::kTextCapacity];
    const int n = Decimal::fromDouble(value).toText(buf, decimal_);
    return std::string(buf, static_cast<std::size_t>(n));
}

} // namespace zdb::oracle
