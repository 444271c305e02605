// The declarations a service unit hands to the SOAP runtime: data types (classes, arrays,
// enumerations, text types) with their elements and flags, and interfaces with their
// operations. Built once by DeclarationSet from the declaration files and never changed
// afterwards; the registries and the object model point into them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zsoap {

// Element flags as the registrations pass them.
enum ElementFlag : std::uint32_t {
    IS_OPTN = 1,  // optional: written only when its presence flag is set
    IS_UNBD = 2,  // unbounded: repeats inline, one element per item, no wrapper
    IS_NLBL = 4,  // nillable: may be written as nil when it has no value
    IS_UNQL = 8,  // unqualified: the name carries no namespace
    IS_REF = 128, // reference to a global element
};

enum class Builtin {
    None, // a registered type, not a built-in one
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Boolean,
    Double,
    Decimal,
    DateTime,
    AnyType,
    Xml, // an element that carries an XML document
};

// The XML Schema name of a built-in type ("xml" for an embedded document).
const char *builtinName(Builtin b);
// Builtin::None when the name is not a built-in type.
Builtin builtinFromName(std::string_view name);

struct TypeInfo;

struct TypeRef {
    Builtin builtin = Builtin::None;
    const TypeInfo *type = nullptr; // set exactly when builtin is None

    bool isValid() const { return builtin != Builtin::None || type != nullptr; }
    // The XML name on the wire (the built-in's or the type's).
    std::string xmlName() const;
};

struct ElementInfo {
    std::string name; // element and property name
    TypeRef type;
    std::uint32_t flags = 0; // ElementFlag bits
    std::string itemName;    // explicit array item element name; empty: the item type's name

    bool isOptional() const { return (flags & IS_OPTN) != 0; }
};

enum class TypeKind {
    Class, // complex type (an alias class too)
    Array, // dynamic array of itemType
    Enum,  // identifiers = XML values in schema order
    Text,  // a string type under its own name
};

struct TypeInfo {
    TypeKind kind = TypeKind::Class;
    std::string unit;      // unit that declares and registers it
    std::string className; // declared name ("BookingPortage2")
    std::string ns;        // namespace URI
    std::string xmlName;   // XML name ("BookingPortage")
    bool isAlias = false;  // empty class (or array) derived from `base` under the same name
    const TypeInfo *base = nullptr;    // extended type, or the aliased type for an alias
    std::vector<ElementInfo> elements; // own elements in wire order (classes)
    TypeRef itemType;                  // arrays (an alias array: the aliased array's item)
    std::vector<std::string> enumValues;

    // The external name registered beside the class name: empty when both are equal.
    std::string externalName() const { return xmlName == className ? std::string() : xmlName; }
    // Base elements first, then own ones: the wire order of a class's content.
    std::vector<const ElementInfo *> allElements() const;
    // The kind as the command-line view prints it: class, alias, array, enum, text.
    const char *kindName() const;
};

enum class ParamDirection { In, Var, Out };

struct ParamDecl {
    std::string name;
    TypeRef type;
    ParamDirection direction = ParamDirection::In;
    bool registered = false; // has RegisterParamInfo
    std::uint32_t flags = 0; // registered flags
    std::string info;        // registered info text
};

struct MethodDecl {
    std::string name;
    std::vector<ParamDecl> params;
    bool hasResult = false;
    TypeRef result;
    bool hasMethodInfo = false; // RegisterMethodInfo and the result's RegisterParamInfo
    std::string methodInfo;     // "[ReturnName=\"…\"]"
    std::uint32_t methodFlags = 0;
    std::string resultInfo; // info text of the result element
    std::uint32_t resultFlags = 0;
};

// How a port carries its messages: SOAP envelopes, or the parameters as an HTTP query string
// (GET) or form body (POST) with a bare XML document as the answer.
enum class Binding { Soap, HttpGet, HttpPost };

struct InterfaceDecl {
    std::string unit;
    std::string name;
    std::string guid;
    std::string ns;
    std::string wsdlEncoding;
    std::string actionTemplate;
    bool document = false; // registers ioDocument
    Binding binding = Binding::Soap;
    std::vector<MethodDecl> methods;

    const MethodDecl *method(std::string_view name) const;
};

} // namespace zsoap
