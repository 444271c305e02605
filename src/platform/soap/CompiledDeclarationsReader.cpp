// Reading the compiled declaration tables into a declaration set.
#include "CompiledDeclarations.h"

namespace zsoap {

namespace {

// Rebuilds a declaration set from the constant tables. readCompiled() makes one reader and asks it
// for each unit in table order; unit() then follows the first/count pairs of the rows down through
// types, elements, interfaces, methods and parameters. On the way str() copies text out of the
// pool and puts the roots in place of markers, and ref() turns type indices into pointers within
// the same unit. Offsets and indices are used as they stand, so the tables must agree with each
// other. The reader keeps only addresses of the tables and roots, which must outlive it.
class TableReader {
public:
    // The order of the roots is the order of the marker bytes and must match markerRoots(): marker
    // 1 is dataContract, marker 6 is freight.
    TableReader(const CompiledDeclarations &tables, const NamespaceRoots &roots)
        : tables_(tables)
        , roots_{&roots.dataContract, &roots.serialization, &roots.service,
                 &roots.tracking,     &roots.meatReader,    &roots.freight} {}

    std::unique_ptr<UnitDecl> unit(const CompiledUnit &row) const {
        auto unit = std::make_unique<UnitDecl>();
        unit->name = str(row.name);
        // Created first, so that references to later types can point at them.
        unit->types.reserve(row.typeCount);
        for (std::uint32_t i = 0; i < row.typeCount; ++i) {
            unit->types.push_back(std::make_unique<TypeInfo>());
        }
        for (std::uint32_t i = 0; i < row.typeCount; ++i) {
            // The table row counts from the unit's first type, the target from zero: with
            // firstType 10, i = 2 reads row 12 into types[2].
            type(tables_.types[row.firstType + i], *unit, *unit->types[i]);
        }
        unit->interfaces.reserve(row.interfaceCount);
        for (std::uint32_t i = 0; i < row.interfaceCount; ++i) {
            unit->interfaces.push_back(
                interface(tables_.interfaces[row.firstInterface + i], *unit));
        }
        return unit;
    }

private:
    std::string str(const CompiledString &s) const {
        // The top bit of size is a flag, not length: 0x80000005 means five pool bytes with at
        // least one marker among them.
        const std::uint32_t size = s.size & ~CompiledString::kHasRoots;
        const char *text = tables_.pool + s.offset;
        if ((s.size & CompiledString::kHasRoots) == 0) {
            return std::string(text, size);
        }
        std::string out;
        // The extra 64 bytes only save reallocations when roots are longer than their one-byte
        // markers; a longer result still grows as needed.
        out.reserve(size + 64);
        const char *end = text + size;
        while (text != end) {
            const char *run = text;
            while (text != end && !isRootMarker(*text)) {
                ++text;
            }
            out.append(run, text);
            if (text != end) {
                // Marker byte 3 gives index 2, the service root. The increment steps over the
                // marker, so it never reaches the output.
                out += *roots_[*text++ - kFirstRootMarker];
            }
        }
        return out;
    }

    static const TypeInfo *typeAt(const UnitDecl &unit, std::int32_t index) {
        // Indices count within the unit, not the whole type table, and a negative one means no
        // type.
        return index < 0 ? nullptr : unit.types[static_cast<std::size_t>(index)].get();
    }

    static TypeRef ref(const CompiledTypeRef &r, const UnitDecl &unit) {
        TypeRef out;
        out.builtin = static_cast<Builtin>(r.builtin);
        out.type = typeAt(unit, r.type);
        return out;
    }

    void type(const CompiledType &row, const UnitDecl &unit, TypeInfo &t) const {
        t.kind = static_cast<TypeKind>(row.kind);
        // The row holds no unit name, so unit() has to set the name before it fills the types.
        t.unit = unit.name;
        t.className = str(row.className);
        t.ns = str(row.ns);
        t.xmlName = str(row.xmlName);
        t.isAlias = row.isAlias;
        // The base may be a later row that is still blank; its address is already final because
        // each TypeInfo has its own allocation.
        t.base = typeAt(unit, row.base);
        t.elements.reserve(row.elementCount);
        for (std::uint32_t i = 0; i < row.elementCount; ++i) {
            const CompiledElement &e = tables_.elements[row.firstElement + i];
            ElementInfo info;
            info.name = str(e.name);
            info.type = ref(e.type, unit);
            info.flags = e.flags;
            info.itemName = str(e.itemName);
            t.elements.push_back(std::move(info));
        }
        t.itemType = ref(row.itemType, unit);
        t.enumValues.reserve(row.enumValueCount);
        for (std::uint32_t i = 0; i < row.enumValueCount; ++i) {
            t.enumValues.push_back(str(tables_.enumValues[row.firstEnumValue + i]));
        }
    }

    std::unique_ptr<InterfaceDecl> interface(const CompiledInterface &row,
                                             const UnitDecl &unit) const {
        auto decl = std::make_unique<InterfaceDecl>();
        decl->unit = unit.name;
        decl->name = str(row.name);
        decl->guid = str(row.guid);
        decl->ns = str(row.ns);
        decl->wsdlEncoding = str(row.wsdlEncoding);
        decl->actionTemplate = str(row.actionTemplate);
        decl->document = row.document;
        decl->binding = static_cast<Binding>(row.binding);
        decl->methods.reserve(row.methodCount);
        for (std::uint32_t i = 0; i < row.methodCount; ++i) {
            decl->methods.push_back(method(tables_.methods[row.firstMethod + i], unit));
        }
        return decl;
    }

    MethodDecl method(const CompiledMethod &row, const UnitDecl &unit) const {
        MethodDecl m;
        m.name = str(row.name);
        m.params.reserve(row.paramCount);
        for (std::uint32_t i = 0; i < row.paramCount; ++i) {
            const CompiledParam &p = tables_.params[row.firstParam + i];
            ParamDecl param;
            param.name = str(p.name);
            param.type = ref(p.type, unit);
            param.direction = static_cast<ParamDirection>(p.direction);
            param.registered = p.registered;
            param.flags = p.flags;
            param.info = str(p.info);
            m.params.push_back(std::move(param));
        }
        m.hasResult = row.hasResult;
        m.result = ref(row.result, unit);
        m.hasMethodInfo = row.hasMethodInfo;
        m.methodInfo = str(row.methodInfo);
        m.methodFlags = row.methodFlags;
        m.resultInfo = str(row.resultInfo);
        m.resultFlags = row.resultFlags;
        return m;
    }

    const CompiledDeclarations &tables_;
    // Indexed by marker byte minus kFirstRootMarker.
    const std::string *roots_[kRootCount];
};

} // namespace

std::unique_ptr<DeclarationSet> readCompiled(const CompiledDeclarations &compiled,
                                             const NamespaceRoots &roots) {
    auto set = std::make_unique<DeclarationSet>(roots);
    const TableReader reader(compiled, roots);
    for (std::size_t i = 0; i < compiled.unitCount; ++i) {
        set->addUnit(reader.unit(compiled.units[i]));
    }
    return set;
}

} // namespace zsoap
