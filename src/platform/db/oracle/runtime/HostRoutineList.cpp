// One letter per Oracle type keeps the text short and trivially parsed.
#include "platform/db/oracle/runtime/HostRoutineList.h"

#include <stdexcept>

namespace zdb::oracle {

namespace {

char letterOf(OraType type) {
    switch (type) {
    case OraType::Number:
        return 'N';
    case OraType::Text:
        return 'T';
    case OraType::Date:
        return 'D';
    case OraType::Unknown:
        break;
    }
    return 'U';
}

OraType typeOf(char letter) {
    switch (letter) {
    case 'N':
        return OraType::Number;
    case 'T':
        return OraType::Text;
    case 'D':
        return OraType::Date;
    case 'U':
        return OraType::Unknown;
    default:
        throw std::runtime_error(std::string("tipo desconhecido na lista de rotinas do banco: ") +
                                 letter);
    }
}

// The next tab-separated field of `line`, consumed.
std::string_view field(std::string_view &line) {
    const std::size_t tab = line.find('\t');
    const std::string_view out = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return out;
}

} // namespace

std::string HostRoutineList::describe(const HostRoutineRegistry &registry) {
    std::string out;
    for (const std::string &name : registry.names()) {
        const HostRoutine &r = *registry.find(name);
        out += HostRoutineRegistry::sqlName(r.name);
        out += r.isProcedure ? "\tP\t" : "\tF\t";
        out += letterOf(r.returnType);
        out += '\t';
        for (const OraType p : r.parameters) {
            out += letterOf(p);
        }
        out += '\n';
    }
    return out;
}

std::vector<HostRoutine> HostRoutineList::read(std::string_view text) {
    std::vector<HostRoutine> routines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        HostRoutine r;
        r.name = std::string(field(line));
        const std::string_view kind = field(line);
        const std::string_view returned = field(line);
        if (r.name.empty() || (kind != "F" && kind != "P") || returned.size() != 1) {
            throw std::runtime_error("linha inválida na lista de rotinas do banco: " + r.name);
        }
        r.isProcedure = kind == "P";
        r.returnType = typeOf(returned[0]);
        for (const char p : field(line)) {
            r.parameters.push_back(typeOf(p));
        }
        routines.push_back(std::move(r));
    }
    return routines;
}

} // namespace zdb::oracle
