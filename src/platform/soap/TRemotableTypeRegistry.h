// The type registry of the SOAP runtime: which class or type stands for which namespace and
// XML name, in registration order. Every operation takes the registry's own lock for its
// duration, so a reader on another thread always sees whole registrations.
#pragma once

#include "platform/soap/SoapTypes.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zsoap {

struct TypeRegistration {
    const TypeInfo *type = nullptr;
    std::string ns;
    std::string name;         // declared class or type name
    std::string externalName; // XML name; empty when equal to name
    bool isClass = false;     // RegisterXSClass (default multi-reference, non-scalar)

    // The name the wire uses: the external name, or the declared one when that is empty.
    const std::string &xmlName() const { return externalName.empty() ? name : externalName; }
};

struct ExternalPropRegistration {
    const TypeInfo *type = nullptr;
    std::string property;
    std::string info; // "[ArrayItemName=\"…\"]"
};

class TRemotableTypeRegistry {
public:
    void RegisterXSClass(const TypeInfo *cls, std::string ns, std::string name,
                         std::string externalName);
    void RegisterXSInfo(const TypeInfo *type, std::string ns, std::string name,
                        std::string externalName);
    void RegisterExternalPropName(const TypeInfo *type, std::string property, std::string info);

    // The first registration, in registration order, whose namespace and XML name match;
    // nullptr when there is none.
    const TypeInfo *findType(std::string_view ns, std::string_view xmlName) const;
    // The registered item name of a type's array property; empty when none was registered.
    std::string itemNameOf(const TypeInfo *type, std::string_view property) const;

    std::vector<TypeRegistration> registrations() const;
    std::vector<ExternalPropRegistration> externalPropNames() const;
    std::size_t size() const;

private:
    void add(TypeRegistration r);

    mutable std::mutex mutex_;
    std::vector<TypeRegistration> entries_;
    // namespace + '\n' + XML name -> index of the first matching entry
    std::unordered_map<std::string, std::size_t> firstByName_;
    std::vector<ExternalPropRegistration> props_;
};

} // namespace zsoap
