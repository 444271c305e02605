// Parsing the service units' declaration files and resolving their names.
#include "DeclarationSet.h"

#include "platform/soap/InfoText.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace zsoap {

// Turns parsed declaration files into resolved units, then feeds a unit to the two registries.
// Files collect in files_ through addFile, and build() makes one UnitDecl per unit file by way of
// buildUnit, which expands library imports, adds alias types, picks class names, resolves
// references and finally builds the interfaces. Names must be settled before references, because a
// Resolver indexes types by class name. Types point at each other with raw pointers into the
// unit's own unique_ptrs, so a UnitDecl has to stay alive as long as they are used. registerUnit
// only reads a finished unit.
int UnitDecl::operationCount() const {
    int n = 0;
    for (const auto &i : interfaces) {
        n += static_cast<int>(i->methods.size());
    }
    return n;
}

// Counts by kind, and an alias copies the kind of its type, so one class with an alias counts as
// 2.
int UnitDecl::classCount() const {
    return static_cast<int>(std::count_if(
        types.begin(), types.end(), [](const auto &t) { return t->kind == TypeKind::Class; }));
}

int UnitDecl::arrayCount() const {
    return static_cast<int>(std::count_if(
        types.begin(), types.end(), [](const auto &t) { return t->kind == TypeKind::Array; }));
}

int UnitDecl::enumCount() const {
    return static_cast<int>(std::count_if(types.begin(), types.end(),
                                          [](const auto &t) { return t->kind == TypeKind::Enum; }));
}

// Linear scan that compares the chosen class name, not the XML name. In a built unit nameTypes
// keeps class names distinct, so at most one type matches; nullptr means none does.
const TypeInfo *UnitDecl::typeByClassName(std::string_view className) const {
    for (const auto &t : types) {
        if (t->className == className) {
            return t.get();
        }
    }
    return nullptr;
}

DeclarationSet::DeclarationSet(NamespaceRoots roots)
    : roots_(std::move(roots)) {}

// Only parses and stores. Units already built don't change until build() runs again, and a parse
// that throws leaves files_ as it was.
void DeclarationSet::addFile(std::string path, std::string_view text) {
    files_.push_back(parseDeclarations(std::move(path), text, roots_));
}

// The first match wins, so a built unit hides one of the same name added later with addUnit. The
// pointer stays good until build() runs again or the set is destroyed.
const UnitDecl *DeclarationSet::unit(std::string_view name) const {
    for (const auto &u : units_) {
        if (u->name == name) {
            return u.get();
        }
    }
    return nullptr;
}

std::vector<std::string> DeclarationSet::unitNames() const {
    std::vector<std::string> names;
    for (const auto &u : units_) {
        names.push_back(u->name);
    }
    return names;
}

// Can be run again after more files are added. All files must be in before the call, but their
// order doesn't matter for imports, since buildUnit searches the whole of files_ for a library.
void DeclarationSet::build() {
    std::set<std::string> seen;
    for (const FileSyntax &f : files_) {
        // The prefix keeps two separate name spaces: a unit and a library may share a name, but
        // two units or two libraries may not. buildUnit relies on this to find a single library
        // per import.
        if (!seen.insert((f.isUnit ? "unit " : "library ") + f.name).second) {
            throw DeclarationError(f.path, 1, "declared twice: " + f.name);
        }
    }
    // Comes after the duplicate check, so a duplicate leaves the earlier units in place. Clearing
    // destroys every UnitDecl, including those from addUnit, and with them the types and
    // interfaces that others may point to. If buildUnit throws later, the units finished before it
    // remain.
    units_.clear();
    for (const FileSyntax &f : files_) {
        if (f.isUnit) {
            units_.push_back(buildUnit(f));
        }
    }
}

namespace {

// One declaration of a unit with the file it came from.
struct Source {
    const FileSyntax *file;
    const TypeSyntax *type;
};

// Resolves type references within one unit.
class Resolver {
public:
    // Needs className already set on every type, so it must run after nameTypes. The maps hold
    // plain pointers into the unit, which has to outlive the resolver.
    explicit Resolver(const UnitDecl &unit) {
        for (const auto &t : unit.types) {
            // The line break keeps the two parts apart: without it, namespace "a" with name "bc"
            // and namespace "ab" with name "c" would give the same key.
            const std::string k = t->ns + '\n' + t->xmlName;
            first_.try_emplace(k, t.get()); // the class comes before its alias
            // Counts the distinct namespaces in which an XML name occurs; resolve() uses the set
            // to tell a unique plain name from an ambiguous one.
            if (!t->isAlias) {
                namespacesOf_[t->xmlName].insert(t->ns);
            }
            byClass_[t->className] = t.get();
        }
    }

    // Gives either a builtin or a type pointer, and throws with the caller's path and line when a
    // name can't be settled. Callers test type against nullptr to recognise a builtin.
    TypeRef resolve(const RefSyntax &r, const std::string &path, int line) const {
        TypeRef out;
        switch (r.kind) {
        case RefSyntax::BuiltinType:
            out.builtin = r.builtin;
            return out;
        case RefSyntax::ByClass: {
            // This is the one kind of reference that can reach an alias, since a lookup by
            // namespace and XML name yields the type declared before it.
            const auto it = byClass_.find(r.name);
            if (it == byClass_.end()) {
                throw DeclarationError(path, line, "no class named " + r.name + " in the unit");
            }
            out.type = it->second;
            return out;
        }
        case RefSyntax::Qualified:
        case RefSyntax::Plain: {
            // An exact match in the reference's own namespace comes first, so a plain name that
            // also exists elsewhere is not ambiguous if it is found here.
            if (const TypeInfo *t = find(r.ns, r.name)) {
                out.type = t;
                return out;
            }
            if (r.kind == RefSyntax::Qualified) {
                throw DeclarationError(path, line, "unknown type " + r.text + " (" + r.ns + ")");
            }
            // A plain name missed in its own namespace may still match elsewhere in the unit,
            // provided exactly one namespace has it. With "Item" in two other namespaces, the set
            // has size 2 and the reference is refused.
            const auto it = namespacesOf_.find(r.name);
            if (it == namespacesOf_.end()) {
                throw DeclarationError(path, line, "unknown type " + r.text);
            }
            if (it->second.size() > 1) {
                throw DeclarationError(path, line,
                                       "type " + r.text +
                                           " exists in several namespaces; write ALIAS:" + r.name);
            }
            // Can't miss: the constructor enters every name recorded in namespacesOf_ into first_
            // under the same namespace.
            out.type = find(*it->second.begin(), r.name);
            return out;
        }
        }
        return out;
    }

private:
    const TypeInfo *find(const std::string &ns, const std::string &name) const {
        const auto it = first_.find(ns + '\n' + name);
        return it == first_.end() ? nullptr : it->second;
    }

    std::unordered_map<std::string, const TypeInfo *> first_;
    std::unordered_map<std::string, std::set<std::string>> namespacesOf_;
    std::unordered_map<std::string, const TypeInfo *> byClass_;
};

// A type without a unit list goes to every importing unit; one with a list goes only to the units
// named there, so an empty list would exclude them all.
bool takesUnit(const TypeSyntax &t, const std::string &unit) {
    return !t.hasUnits || std::find(t.units.begin(), t.units.end(), unit) != t.units.end();
}

// Alias classes take the XML name first, then the other types; a taken name gets the next
// decimal suffix from 2. Explicit names are reserved before either pass.
void nameTypes(UnitDecl &unit, const std::vector<std::string> &explicitNames,
               const std::string &path) {
    std::set<std::string> taken;
    // explicitNames runs parallel to unit.types, one entry per type, with an empty string where no
    // name was given. Aliases always have an empty entry.
    for (std::size_t i = 0; i < unit.types.size(); ++i) {
        if (!explicitNames[i].empty() && !taken.insert(explicitNames[i]).second) {
            throw DeclarationError(path, 1, "class name used twice: " + explicitNames[i]);
        }
    }
    auto claim = [&](std::size_t i) {
        TypeInfo &t = *unit.types[i];
        if (!explicitNames[i].empty()) {
            t.className = explicitNames[i];
            return;
        }
        std::string name = t.xmlName;
        // Tries the bare XML name, then counts up until a name is free. For a class Foo with an
        // alias, the alias pass takes "Foo" and the class becomes "Foo2"; a Foo from another
        // namespace then gets "Foo3". If the class explicitly claims "Foo", its alias becomes
        // "Foo2" instead.
        for (int suffix = 2; taken.count(name) != 0; ++suffix) {
            name = t.xmlName + std::to_string(suffix);
        }
        taken.insert(name);
        t.className = name;
    };
    for (std::size_t i = 0; i < unit.types.size(); ++i) {
        if (unit.types[i]->isAlias) {
            claim(i);
        }
    }
    for (std::size_t i = 0; i < unit.types.size(); ++i) {
        if (!unit.types[i]->isAlias) {
            claim(i);
        }
    }
}

} // namespace

std::unique_ptr<UnitDecl> DeclarationSet::buildUnit(const FileSyntax &file) const {
    auto unit = std::make_unique<UnitDecl>();
    unit->name = file.name;

    // The unit's declarations in order, imports expanded in place.
    std::vector<Source> sources;
    for (const FileSyntax::Item &item : file.order) {
        // An item is either a declaration, with an index into file.types, or an import, marked by
        // a negative index.
        if (item.type >= 0) {
            sources.push_back({&file, &file.types[static_cast<std::size_t>(item.type)]});
            continue;
        }
        const FileSyntax *library = nullptr;
        for (const FileSyntax &f : files_) {
            if (!f.isUnit && f.name == item.import) {
                library = &f;
            }
        }
        if (library == nullptr) {
            throw DeclarationError(file.path, item.line, "no library named " + item.import);
        }
        for (const FileSyntax::Item &li : library->order) {
            const TypeSyntax &t = library->types[static_cast<std::size_t>(li.type)];
            // The unit list is applied to imported types only; the unit's own declarations above
            // are taken without this test.
            if (takesUnit(t, file.name)) {
                sources.push_back({library, &t});
            }
        }
    }

    // One TypeInfo per declaration, and the alias right after its type.
    std::vector<std::string> explicitNames;
    // Points into sources, which must not grow from here on, or these pointers would dangle. It
    // has one entry per type, so an alias shares the entry of the type it stands for.
    std::vector<const Source *> origin; // per TypeInfo
    for (const Source &s : sources) {
        auto t = std::make_unique<TypeInfo>();
        t->kind = s.type->kind;
        t->unit = file.name;
        t->ns = s.type->ns;
        t->xmlName = s.type->xmlName;
        t->enumValues = s.type->values;
        // The file-wide setting covers classes only; an array or enum gets an alias just when its
        // own declaration asks for one.
        const bool alias = s.type->alias || (file.aliasesAll && s.type->kind == TypeKind::Class);
        // Taken before the move. It stays valid as unit->types grows, because the vector moves the
        // unique_ptrs and not the objects they own.
        TypeInfo *type = t.get();
        unit->types.push_back(std::move(t));
        explicitNames.push_back(s.type->explicitName);
        origin.push_back(&s);
        if (alias) {
            auto a = std::make_unique<TypeInfo>();
            a->kind = type->kind;
            a->unit = file.name;
            a->ns = type->ns;
            a->xmlName = type->xmlName;
            a->isAlias = true;
            // For an alias, base is the type it stands for, while for a declared class it is the
            // class it extends. The isAlias flag tells the two apart.
            a->base = type;
            unit->types.push_back(std::move(a));
            explicitNames.emplace_back();
            origin.push_back(&s);
        }
    }
    nameTypes(*unit, explicitNames, file.path);

    const Resolver resolver(*unit);
    for (std::size_t i = 0; i < unit->types.size(); ++i) {
        TypeInfo &t = *unit->types[i];
        const TypeSyntax &syntax = *origin[i]->type;
        // Errors in an imported type are reported against the library file that declares it, not
        // the importing unit.
        const std::string &path = origin[i]->file->path;
        if (t.isAlias) {
            if (t.kind == TypeKind::Array) {
                t.itemType = t.base->itemType; // resolved: the aliased array comes first
            }
            // An alias keeps its elements empty and its base as set above; the rest of the loop
            // applies to declared types.
            continue;
        }
        if (syntax.hasBase) {
            const TypeRef base = resolver.resolve(syntax.base, path, syntax.line);
            // A builtin has no TypeInfo and so fails the first test; arrays and enums fail the
            // second.
            if (base.type == nullptr || base.type->kind != TypeKind::Class) {
                throw DeclarationError(path, syntax.line, "a class extends a class: " + t.xmlName);
            }
            t.base = base.type;
        }
        if (t.kind == TypeKind::Array) {
            t.itemType = resolver.resolve(syntax.item, path, syntax.line);
        }
        std::set<std::string> names;
        for (const ElementSyntax &e : syntax.elements) {
            ElementInfo info;
            info.name = e.name;
            info.type = resolver.resolve(e.type, path, e.line);
            info.flags = e.flags;
            info.itemName = e.itemName;
            if (!names.insert(e.name).second) {
                throw DeclarationError(path, e.line, "element declared twice: " + e.name);
            }
            // The item name labels the entries of an array, so it is refused for a builtin, a
            // class or an enum.
            if (!info.itemName.empty() &&
                (info.type.type == nullptr || info.type.type->kind != TypeKind::Array)) {
                throw DeclarationError(path, e.line, "an item name needs an array: " + e.name);
            }
            t.elements.push_back(std::move(info));
        }
    }
    // Extension chains end: a cycle would never reach a class without a base.
    for (const auto &t : unit->types) {
        std::size_t depth = 0;
        for (const TypeInfo *b = t->base; b != nullptr; b = b->base) {
            // A chain without a cycle visits each type at most once, so more steps than types
            // proves a repeat. With two classes extending each other, the third step exceeds 2 and
            // throws. Later code can therefore follow base to its end.
            if (++depth > unit->types.size()) {
                throw DeclarationError(file.path, 1, "extension cycle through " + t->xmlName);
            }
        }
    }

    for (const InterfaceSyntax &is : file.interfaces) {
        auto decl = std::make_unique<InterfaceDecl>();
        decl->unit = file.name;
        decl->name = is.name;
        decl->guid = is.guid;
        decl->ns = is.ns;
        decl->wsdlEncoding = is.encoding;
        decl->actionTemplate = is.action;
        decl->document = is.document;
        decl->binding = is.binding;
        for (const OpSyntax &os : is.ops) {
            MethodDecl m;
            m.name = os.name;
            // The operation is looked up among those already appended, so the second of two with
            // the same name is reported, at its own line.
            if (decl->method(m.name) != nullptr) {
                throw DeclarationError(file.path, os.line, "operation declared twice: " + m.name);
            }
            // Reads the namespace from the resolved type, so it has to be called after resolve().
            // A builtin carries no TypeInfo to read it from and is refused.
            auto nsOf = [&](const TypeRef &r, int line) {
                if (r.type == nullptr) {
                    throw DeclarationError(file.path, line,
                                           "'ns' needs a registered type in " + os.name);
                }
                return r.type->ns;
            };
            for (const ParamSyntax &ps : os.params) {
                ParamDecl p;
                p.name = ps.name;
                p.type = resolver.resolve(ps.type, file.path, os.line);
                p.direction = ps.direction;
                p.registered = ps.registered;
                p.flags = ps.flags;
                std::vector<std::pair<std::string, std::string>> info;
                // Taking the namespace from the type wins over a written URI. With neither, no
                // Namespace entry is made.
                if (ps.nsOfType) {
                    info.emplace_back("Namespace", nsOf(p.type, os.line));
                } else if (!ps.nsUri.empty()) {
                    info.emplace_back("Namespace", ps.nsUri);
                }
                if (!ps.itemName.empty()) {
                    info.emplace_back("ArrayItemName", ps.itemName);
                }
                p.info = makeInfo(info);
                m.params.push_back(std::move(p));
            }
            m.hasResult = os.hasResult;
            if (os.hasResult) {
                m.result = resolver.resolve(os.result, file.path, os.line);
            }
            m.hasMethodInfo = os.hasMethodInfo;
            if (os.hasMethodInfo) {
                m.methodInfo = makeInfo({{"ReturnName", os.returnName}});
                m.methodFlags = os.methodFlags;
                // The result keeps the operation's flags except IS_OPTN, which stays in
                // methodFlags alone.
                m.resultFlags = os.methodFlags & ~static_cast<std::uint32_t>(IS_OPTN);
                std::vector<std::pair<std::string, std::string>> info;
                if (os.resultNsOfType) {
                    info.emplace_back("Namespace", nsOf(m.result, os.line));
                } else if (!os.resultNsUri.empty()) {
                    info.emplace_back("Namespace", os.resultNsUri);
                }
                if (!os.resultItem.empty()) {
                    info.emplace_back("ArrayItemName", os.resultItem);
                }
                m.resultInfo = makeInfo(info);
            }
            decl->methods.push_back(std::move(m));
        }
        unit->interfaces.push_back(std::move(decl));
    }
    return unit;
}

// Hands the registries raw pointers to the unit's interfaces and types, so call it on a finished
// unit that will outlive them.
void registerUnit(const UnitDecl &unit, TInvokableClassRegistry &interfaces,
                  TRemotableTypeRegistry &types) {
    for (const auto &i : unit.interfaces) {
        interfaces.RegisterInterface(i.get(), i->ns, i->wsdlEncoding, {}, {});
        interfaces.RegisterDefaultSOAPAction(i->name, i->actionTemplate);
        if (i->document) {
            interfaces.RegisterInvokeOptions(i->name, ioDocument);
        }
        for (const MethodDecl &m : i->methods) {
            const bool anyParam = std::any_of(m.params.begin(), m.params.end(),
                                              [](const ParamDecl &p) { return p.registered; });
            // Operations with neither method info nor a registered parameter leave no trace beyond
            // their interface. One registered parameter is enough to go on, even without method
            // info.
            if (!m.hasMethodInfo && !anyParam) {
                continue;
            }
            if (m.hasMethodInfo) {
                interfaces.RegisterMethodInfo(i->name, m.name, {}, m.methodInfo, m.methodFlags);
            }
            for (const ParamDecl &p : m.params) {
                if (p.registered) {
                    interfaces.RegisterParamInfo(i->name, m.name, p.name, {}, p.info, p.flags);
                }
            }
            if (m.hasMethodInfo) {
                // The result is registered as one more parameter, under the name stored as
                // ReturnName in the method info, and after the real parameters.
                interfaces.RegisterParamInfo(i->name, m.name, infoValue(m.methodInfo, "ReturnName"),
                                             {}, m.resultInfo, m.resultFlags);
            }
        }
    }
    for (const auto &t : unit.types) {
        // Alias classes take this branch too, but their element list is empty, so they register no
        // property names. Arrays and enums go to the other branch.
        if (t->kind == TypeKind::Class) {
            types.RegisterXSClass(t.get(), t->ns, t->className, t->externalName());
            for (const ElementInfo &e : t->elements) {
                if (!e.itemName.empty()) {
                    types.RegisterExternalPropName(t.get(), e.name,
                                                   makeInfo({{"ArrayItemName", e.itemName}}));
                }
            }
        } else {
            types.RegisterXSInfo(t.get(), t->ns, t->className, t->externalName());
        }
    }
}

} // namespace zsoap
