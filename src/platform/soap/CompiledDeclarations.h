// A resolved DeclarationSet turned into constant tables by the build, so that loading the
// declarations copies data instead of parsing text. Every string lives in one pool; the
// namespace roots, which come from the installation settings at load, stay parameters: a
// string that contains one holds its marker byte (kFirstRootMarker + the root's place in
// NamespaceRoots), replaced by the root's value when the set is read.
#pragma once

#include "platform/soap/DeclarationSet.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace zsoap {

inline constexpr char kFirstRootMarker = '\x01';
inline constexpr int kRootCount = 6;

constexpr bool isRootMarker(char c) {
    return c >= kFirstRootMarker && c < kFirstRootMarker + kRootCount;
}

struct CompiledString {
    static constexpr std::uint32_t kHasRoots = 0x80000000U; // in size: markers to replace
    std::uint32_t offset;
    std::uint32_t size;
};

struct CompiledTypeRef {
    std::uint8_t builtin; // Builtin
    std::int32_t type;    // index among the unit's types, -1 for none
};

struct CompiledElement {
    CompiledString name;
    CompiledTypeRef type;
    std::uint32_t flags;
    CompiledString itemName;
};

// A type's and an interface's unit is the unit whose rows hold them.
struct CompiledType {
    std::uint8_t kind; // TypeKind
    CompiledString className;
    CompiledString ns;
    CompiledString xmlName;
    bool isAlias;
    std::int32_t base; // index among the unit's types, -1 for none
    std::uint32_t firstElement;
    std::uint32_t elementCount;
    CompiledTypeRef itemType;
    std::uint32_t firstEnumValue;
    std::uint32_t enumValueCount;
};

struct CompiledParam {
    CompiledString name;
    CompiledTypeRef type;
    std::uint8_t direction; // ParamDirection
    bool registered;
    std::uint32_t flags;
    CompiledString info;
};

struct CompiledMethod {
    CompiledString name;
    std::uint32_t firstParam;
    std::uint32_t paramCount;
    bool hasResult;
    CompiledTypeRef result;
    bool hasMethodInfo;
    CompiledString methodInfo;
    std::uint32_t methodFlags;
    CompiledString resultInfo;
    std::uint32_t resultFlags;
};

struct CompiledInterface {
    CompiledString name;
    CompiledString guid;
    CompiledString ns;
    CompiledString wsdlEncoding;
    CompiledString actionTemplate;
    bool document;
    std::uint8_t binding; // Binding
    std::uint32_t firstMethod;
    std::uint32_t methodCount;
};

struct CompiledUnit {
    CompiledString name;
    std::uint32_t firstType; // the unit's own table slice; type indices count from it
    std::uint32_t typeCount;
    std::uint32_t firstInterface;
    std::uint32_t interfaceCount;
};

struct CompiledDeclarations {
    const char *pool;
    const CompiledUnit *units;
    std::size_t unitCount;
    const CompiledType *types;
    const CompiledElement *elements;
    const CompiledString *enumValues;
    const CompiledInterface *interfaces;
    const CompiledMethod *methods;
    const CompiledParam *params;
};

// Roots made of the marker bytes alone: a set resolved with them is what writeCompiled takes.
NamespaceRoots markerRoots();

// Writes `set`, resolved with markerRoots(), as a C++ source that defines
// `const zsoap::CompiledDeclarations <symbol>` in namespace `ns`. Every byte of a marker's
// value counts as that marker: the files read must hold none (hasMarkerBytes).
void writeCompiled(const DeclarationSet &set, const std::string &ns, const std::string &symbol,
                   std::ostream &out);

// Whether `text` holds a byte that a compiled string would take for a root marker.
bool hasMarkerBytes(std::string_view text);

// The set the tables describe, with `roots` in place of the markers.
std::unique_ptr<DeclarationSet> readCompiled(const CompiledDeclarations &compiled,
                                             const NamespaceRoots &roots);

} // namespace zsoap
