// The declaration files of the service units, read, named and resolved: per unit, its
// interfaces and its types in registration order. registerUnit() performs the unit's registry
// operations in the order the runtime expects them. The set owns every TypeInfo and
// InterfaceDecl it hands out; it must outlive the registries that point into it.
#pragma once

#include "platform/soap/DeclarationSyntax.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zsoap {

class TInvokableClassRegistry;
class TRemotableTypeRegistry;

struct UnitDecl {
    std::string name;
    std::vector<std::unique_ptr<InterfaceDecl>> interfaces;
    std::vector<std::unique_ptr<TypeInfo>> types; // registration order (class, then its alias)

    // Counts as the table of services gives them.
    int operationCount() const;
    int classCount() const; // alias classes included
    int arrayCount() const; // alias arrays included
    int enumCount() const;
    const TypeInfo *typeByClassName(std::string_view className) const;
};

class DeclarationSet {
public:
    explicit DeclarationSet(NamespaceRoots roots = {});

    // Parses one file; throws DeclarationError.
    void addFile(std::string path, std::string_view text);
    // Names and resolves every unit; throws DeclarationError for the first fault.
    void build();
    // Adds a unit resolved elsewhere (read from compiled tables), after those built.
    void addUnit(std::unique_ptr<UnitDecl> unit) { units_.push_back(std::move(unit)); }

    // nullptr when no file declares the unit.
    const UnitDecl *unit(std::string_view name) const;
    std::vector<std::string> unitNames() const; // in file order
    const NamespaceRoots &roots() const { return roots_; }

private:
    std::unique_ptr<UnitDecl> buildUnit(const FileSyntax &file) const;

    NamespaceRoots roots_;
    std::vector<FileSyntax> files_;
    std::vector<std::unique_ptr<UnitDecl>> units_;
};

// The unit's registry operations: each interface (RegisterInterface,
// RegisterDefaultSOAPAction, RegisterInvokeOptions for document ports, then per operation
// RegisterMethodInfo and RegisterParamInfo), then its types (RegisterXSClass or
// RegisterXSInfo, each class followed by its RegisterExternalPropName calls).
void registerUnit(const UnitDecl &unit, TInvokableClassRegistry &interfaces,
                  TRemotableTypeRegistry &types);

} // namespace zsoap
