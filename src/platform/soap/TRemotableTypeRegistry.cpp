// The type registry: registering types and looking them up by class or XML name.
#include "TRemotableTypeRegistry.h"

#include "platform/soap/InfoText.h"

namespace zsoap {

namespace {

// Holds registrations in a list in registration order, with a hash map from this key to the
// position of the first entry under it. Both class and type registrations go through add(), which
// updates list and map under one lock; lookups then go from key to index to entry. The separator
// keeps "ab" + "c" apart from "a" + "bc".
std::string key(std::string_view ns, std::string_view name) {
    std::string k;
    k.reserve(ns.size() + name.size() + 1);
    k.append(ns);
    k.push_back('\n');
    k.append(name);
    return k;
}

} // namespace

void TRemotableTypeRegistry::add(TypeRegistration r) {
    std::lock_guard lock(mutex_);
    // Must run before the push: the current size is the index the new entry will get, and r is
    // still intact. try_emplace leaves an existing key alone, so with equal names at indexes 0 and
    // 3 the map keeps 0, while entries_ holds both.
    firstByName_.try_emplace(key(r.ns, r.xmlName()), entries_.size());
    entries_.push_back(std::move(r));
}

void TRemotableTypeRegistry::RegisterXSClass(const TypeInfo *cls, std::string ns, std::string name,
                                             std::string externalName) {
    // No lock here, since add() takes it and std::mutex cannot be locked twice by one thread.
    add({cls, std::move(ns), std::move(name), std::move(externalName), true});
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo *type, std::string ns, std::string name,
                                            std::string externalName) {
    add({type, std::move(ns), std::move(name), std::move(externalName), false});
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo *type, std::string property,
                                                      std::string info) {
    std::lock_guard lock(mutex_);
    props_.push_back({type, std::move(property), std::move(info)});
}

const TypeInfo *TRemotableTypeRegistry::findType(std::string_view ns,
                                                 std::string_view xmlName) const {
    std::lock_guard lock(mutex_);
    const auto it = firstByName_.find(key(ns, xmlName));
    return it == firstByName_.end() ? nullptr : entries_[it->second].type;
}

// The nearest type in the chain wins, and within one type its earliest registration. A null type
// skips the loop and gives an empty name.
std::string TRemotableTypeRegistry::itemNameOf(const TypeInfo *type,
                                               std::string_view property) const {
    std::lock_guard lock(mutex_);
    // An alias or derived class inherits the property registrations of its bases.
    for (const TypeInfo *t = type; t != nullptr; t = t->base) {
        for (const ExternalPropRegistration &p : props_) {
            if (p.type == t && p.property == property) {
                return infoValue(p.info, "ArrayItemName");
            }
        }
    }
    return {};
}

std::vector<TypeRegistration> TRemotableTypeRegistry::registrations() const {
    // The copy is made under the lock, so the caller can iterate over it while other threads
    // register.
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<ExternalPropRegistration> TRemotableTypeRegistry::externalPropNames() const {
    std::lock_guard lock(mutex_);
    return props_;
}

std::size_t TRemotableTypeRegistry::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace zsoap
