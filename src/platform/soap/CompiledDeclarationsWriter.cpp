// Writing a resolved declaration set as constant C++ tables.
#include "CompiledDeclarations.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace zsoap {

NamespaceRoots markerRoots() {
    NamespaceRoots roots;
    // In the order of the fields, which is the order of the markers.
    std::string *fields[kRootCount] = {&roots.dataContract, &roots.serialization, &roots.service,
                                       &roots.tracking,     &roots.meatReader,    &roots.freight};
    for (int i = 0; i < kRootCount; ++i) {
        *fields[i] = std::string(1, static_cast<char>(kFirstRootMarker + i));
    }
    return roots;
}

bool hasMarkerBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isRootMarker);
}

namespace {

// The tables under construction, each row already written as C++ text.
class TableWriter {
public:
    std::string str(const std::string &text) {
        auto [it, added] = offsets_.try_emplace(text, pool_.size());
        if (added) {
            pool_ += text;
        }
        std::uint32_t size = static_cast<std::uint32_t>(text.size());
        if (hasMarkerBytes(text)) {
            size |= CompiledString::kHasRoots;
        }
        return "{" + std::to_string(it->second) + "U, " + std::to_string(size) + "U}";
    }

    std::string ref(const TypeRef &r) {
        const auto &[builtin, type] = r;
        return "{" + std::to_string(static_cast<int>(builtin)) + ", " +
               std::to_string(index(type)) + "}";
    }

    void unit(const UnitDecl &u) {
        const auto &[name, interfaces, types] = u;
        unitName_ = name;
        indices_.clear();
        for (std::size_t i = 0; i < types.size(); ++i) {
            indices_[types[i].get()] = static_cast<int>(i);
        }
        units_ << "    {" << str(name) << ", " << typeRows_ << "U, " << types.size() << "U, "
               << interfaceRows_ << "U, " << interfaces.size() << "U},\n";
        ++unitRows_;
        for (const auto &t : types) {
            type(*t);
        }
        for (const auto &i : interfaces) {
            interface(*i);
        }
    }

    void write(const std::string &ns, const std::string &symbol, std::ostream &out) const {
        out << "// Generated from the declaration files by the build; do not edit.\n"
            << "#include \"platform/soap/CompiledDeclarations.h\"\n\n"
            << "namespace " << ns << " {\n\nnamespace {\n\n"
            << "constexpr char kPool[] =\n";
        writePool(out);
        table(out, "CompiledUnit", "kUnits", units_);
        table(out, "CompiledType", "kTypes", types_);
        table(out, "CompiledElement", "kElements", elements_);
        table(out, "CompiledString", "kEnumValues", enumValues_);
        table(out, "CompiledInterface", "kInterfaces", interfaces_);
        table(out, "CompiledMethod", "kMethods", methods_);
        table(out, "CompiledParam", "kParams", params_);
        out << "} // namespace\n\n"
            << "extern const zsoap::CompiledDeclarations " << symbol << ";\n"
            << "const zsoap::CompiledDeclarations " << symbol << " = {kPool, kUnits, " << unitRows_
            << "U, kTypes, kElements, kEnumValues, "
               "kInterfaces, kMethods, kParams};\n\n"
            << "} // namespace " << ns << '\n';
    }

private:
    int index(const TypeInfo *type) const {
        if (type == nullptr) {
            return -1;
        }
        const auto it = indices_.find(type);
        if (it == indices_.end()) {
            throw std::invalid_argument("a type points outside its unit: " + type->className);
        }
        return it->second;
    }

    // The tables hold no unit per row: the rows are their unit's.
    void checkUnit(const std::string &unit, const std::string &what) const {
        if (unit != unitName_) {
            throw std::invalid_argument(what + " is declared by " + unit + ", not by " + unitName_);
        }
    }

    void type(const TypeInfo &t) {
        const auto &[kind, unit, className, ns, xmlName, isAlias, base, elements, itemType,
                     enumValues] = t;
        checkUnit(unit, className);
        types_ << "    {" << static_cast<int>(kind) << ", " << str(className) << ", " << str(ns)
               << ", " << str(xmlName) << ", " << (isAlias ? "true" : "false") << ", "
               << index(base) << ", " << elementRows_ << "U, " << elements.size() << "U, "
               << ref(itemType) << ", " << enumValueRows_ << "U, " << enumValues.size() << "U},\n";
        ++typeRows_;
        for (const ElementInfo &e : elements) {
            const auto &[name, type, flags, itemName] = e;
            elements_ << "    {" << str(name) << ", " << ref(type) << ", " << flags << "U, "
                      << str(itemName) << "},\n";
            ++elementRows_;
        }
        for (const std::string &v : enumValues) {
            enumValues_ << "    " << str(v) << ",\n";
            ++enumValueRows_;
        }
    }

    void interface(const InterfaceDecl &i) {
        const auto &[unit, name, guid, ns, wsdlEncoding, actionTemplate, document, binding,
                     methods] = i;
        checkUnit(unit, name);
        interfaces_ << "    {" << str(name) << ", " << str(guid) << ", " << str(ns) << ", "
                    << str(wsdlEncoding) << ", " << str(actionTemplate) << ", "
                    << (document ? "true" : "false") << ", " << static_cast<int>(binding) << ", "
                    << methodRows_ << "U, " << methods.size() << "U},\n";
        ++interfaceRows_;
        for (const MethodDecl &m : methods) {
            method(m);
        }
    }

    void method(const MethodDecl &m) {
        const auto &[name, params, hasResult, result, hasMethodInfo, methodInfo, methodFlags,
                     resultInfo, resultFlags] = m;
        methods_ << "    {" << str(name) << ", " << paramRows_ << "U, " << params.size() << "U, "
                 << (hasResult ? "true" : "false") << ", " << ref(result) << ", "
                 << (hasMethodInfo ? "true" : "false") << ", " << str(methodInfo) << ", "
                 << methodFlags << "U, " << str(resultInfo) << ", " << resultFlags << "U},\n";
        ++methodRows_;
        for (const ParamDecl &p : params) {
            const auto &[pname, type, direction, registered, flags, info] = p;
            params_ << "    {" << str(pname) << ", " << ref(type) << ", "
                    << static_cast<int>(direction) << ", " << (registered ? "true" : "false")
                    << ", " << flags << "U, " << str(info) << "},\n";
            ++paramRows_;
        }
    }

    // The pool as a literal in lines of some eighty bytes; octal escapes always take three
    // digits, so a digit after one is never read as part of it.
    void writePool(std::ostream &out) const {
        std::string line;
        for (std::size_t i = 0; i < pool_.size(); ++i) {
            const auto c = static_cast<unsigned char>(pool_[i]);
            if (c == '"' || c == '\\') {
                line += '\\';
                line += static_cast<char>(c);
            } else if (c >= 0x20 && c < 0x7F) {
                line += static_cast<char>(c);
            } else {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\%03o", c);
                line += escaped;
            }
            if (line.size() >= 80 || i + 1 == pool_.size()) {
                out << "    \"" << line << "\"\n";
                line.clear();
            }
        }
        if (pool_.empty()) {
            out << "    \"\"\n";
        }
        out << "    ;\n\n";
    }

    static void table(std::ostream &out, const char *type, const char *name,
                      const std::ostringstream &rows) {
        // A table is never empty in C++: an unused zero row keeps the array valid.
        const std::string text = rows.str();
        out << "constexpr zsoap::" << type << ' ' << name << "[] = {\n"
            << (text.empty() ? "    {},\n" : text) << "};\n\n";
    }

    std::string pool_;
    std::map<std::string, std::size_t> offsets_;
    std::string unitName_;                              // of the unit being written
    std::unordered_map<const TypeInfo *, int> indices_; // of the unit being written
    std::ostringstream units_, types_, elements_, enumValues_, interfaces_, methods_, params_;
    std::size_t unitRows_ = 0, typeRows_ = 0, elementRows_ = 0, enumValueRows_ = 0,
                interfaceRows_ = 0, methodRows_ = 0, paramRows_ = 0;
};

} // namespace

void writeCompiled(const DeclarationSet &set, const std::string &ns, const std::string &symbol,
                   std::ostream &out) {
    TableWriter writer;
    for (const std::string &name : set.unitNames()) {
        writer.unit(*set.unit(name));
    }
    writer.write(ns, symbol, out);
}

} // namespace zsoap
