// The declared types and interfaces a unit hands to the runtime.
#include "SoapTypes.h"

#include <array>
#include <utility>

namespace zsoap {

namespace {

// Holds the table behind both built-in name lookups, one searching by kind and the other by name,
// so the two stay inverse for each row. Builtin::None has no row: it gives an empty name, and an
// unknown name gives None. The remaining functions read the linked declarations without changing
// them.
constexpr std::array<std::pair<Builtin, std::string_view>, 11> kBuiltins{{
    {Builtin::String, "string"},
    {Builtin::Int, "int"},
    {Builtin::Long, "long"},
    {Builtin::Short, "short"},
    {Builtin::UnsignedByte, "unsignedByte"},
    {Builtin::Boolean, "boolean"},
    {Builtin::Double, "double"},
    {Builtin::Decimal, "decimal"},
    {Builtin::DateTime, "dateTime"},
    {Builtin::AnyType, "anyType"},
    {Builtin::Xml, "xml"},
}};

} // namespace

const char *builtinName(Builtin b) {
    for (const auto &[kind, name] : kBuiltins) {
        if (kind == b) {
            // data() can serve as a C string because each view covers a whole literal, which is
            // null-terminated and lives as long as the program.
            return name.data();
        }
    }
    return "";
}

Builtin builtinFromName(std::string_view name) {
    for (const auto &[kind, text] : kBuiltins) {
        if (text == name) {
            return kind;
        }
    }
    return Builtin::None;
}

std::string TypeRef::xmlName() const {
    return type != nullptr ? type->xmlName : std::string(builtinName(builtin));
}

std::vector<const ElementInfo *> TypeInfo::allElements() const {
    std::vector<const ElementInfo *> out;
    if (kind != TypeKind::Class) {
        return out;
    }
    // Bases first; the chain is acyclic (checked when the declarations are built).
    std::vector<const TypeInfo *> chain;
    for (const TypeInfo *t = this; t != nullptr; t = t->base) {
        chain.push_back(t);
    }
    // The chain runs from derived to base, so it is walked backwards: for C extending B extending
    // A, the elements of A come first, then B's, then C's. The pointers lead into those types' own
    // vectors.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const ElementInfo &e : (*it)->elements) {
            out.push_back(&e);
        }
    }
    return out;
}

const char *TypeInfo::kindName() const {
    switch (kind) {
    case TypeKind::Class:
        return isAlias ? "alias" : "class";
    case TypeKind::Array:
        return isAlias ? "alias" : "array";
    case TypeKind::Enum:
        return "enum";
    case TypeKind::Text:
        return "text";
    }
    return "";
}

const MethodDecl *InterfaceDecl::method(std::string_view name) const {
    for (const MethodDecl &m : methods) {
        if (m.name == name) {
            return &m;
        }
    }
    return nullptr;
}

} // namespace zsoap
