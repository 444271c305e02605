// The declaration files as written, before the types of a unit are named and resolved: one
// FileSyntax per file, produced by parseDeclarations(). See src/services/decl/README.md for
// the notation.
#pragma once

#include "platform/soap/SoapTypes.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zsoap {

// Scheme and host parts of the namespace URIs; they come from the installation settings.
struct NamespaceRoots {
    std::string dataContract = "http://schemas.datacontract.org"; // + "/2004/07/" + key
    std::string serialization = "http://schemas.microsoft.com";   // arrays and message
    std::string service = "http://tempuri.org";                   // default service namespace
    std::string tracking = "http://tempuri.org";                  // delivery-tracking service
    std::string meatReader = "http://tempuri.org";                // meat-reader service
    std::string freight = "http://tempuri.org";                   // freight-payment service
};

// A fault of a declaration file, with its place ("decl/WS_CEP.zsd:12: …").
class DeclarationError : public std::runtime_error {
public:
    DeclarationError(const std::string &file, int line, const std::string &message);
};

struct RefSyntax {
    enum Kind { BuiltinType, Plain, Qualified, ByClass };
    Kind kind = Plain;
    Builtin builtin = Builtin::None;
    std::string ns;   // Qualified: the alias's URI; Plain: the current namespace
    std::string name; // XML name, or the class name for ByClass
    std::string text; // as written, for messages
};

struct ElementSyntax {
    std::string name;
    RefSyntax type;
    std::uint32_t flags = 0;
    std::string itemName;
    int line = 0;
};

struct TypeSyntax {
    TypeKind kind = TypeKind::Class;
    std::string xmlName;
    std::string ns;
    bool alias = false;
    std::string explicitName;
    bool hasUnits = false;
    std::vector<std::string> units;
    bool hasBase = false;
    RefSyntax base;
    std::vector<ElementSyntax> elements;
    RefSyntax item;
    std::vector<std::string> values;
    int line = 0;
};

struct ParamSyntax {
    std::string name;
    RefSyntax type;
    ParamDirection direction = ParamDirection::In;
    bool registered = false;
    std::uint32_t flags = 0;
    bool nsOfType = false; // info Namespace = the parameter type's namespace
    std::string nsUri;     // info Namespace given by alias
    std::string itemName;
};

struct OpSyntax {
    std::string name;
    std::vector<ParamSyntax> params;
    bool hasResult = false;
    RefSyntax result;
    bool hasMethodInfo = false;
    std::string returnName;
    std::uint32_t methodFlags = 0;
    bool resultNsOfType = false;
    std::string resultNsUri;
    std::string resultItem;
    int line = 0;
};

struct InterfaceSyntax {
    std::string name;
    std::string guid;
    std::string ns;
    std::string encoding;
    std::string action;
    bool document = false;
    Binding binding = Binding::Soap;
    std::vector<OpSyntax> ops;
    int line = 0;
};

struct FileSyntax {
    struct Item {
        int type = -1;      // index into types, or -1 for an import
        std::string import; // library name
        int line = 0;
    };
    std::string path;
    bool isUnit = false;
    std::string name; // unit or library name
    bool aliasesAll = false;
    std::vector<TypeSyntax> types;
    std::vector<InterfaceSyntax> interfaces;
    std::vector<Item> order; // types and imports in file order
};

// Parses one file. Throws DeclarationError.
FileSyntax parseDeclarations(std::string path, std::string_view text, const NamespaceRoots &roots);

} // namespace zsoap
