// What a port's description covers, gathered once from its registration: the namespaces its
// messages use in first-use order, the types of each as the schemas name them, and the
// global elements an HTTP port answers with. Shared by the schema and WSDL writers.
#pragma once

#include "platform/soap/InfoText.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zsoap::description {

inline constexpr const char *kWsdlNs = "http://schemas.xmlsoap.org/wsdl/";

inline QString q(const std::string &s) {
    return QString::fromStdString(s);
}

// The writer puts namespace declarations out unescaped (see the envelope writer).
inline QString nsq(const std::string &uri) {
    return q(uri).toHtmlEscaped();
}

// An alias under its aliased type's name is that type on the wire.
inline const TypeInfo *canonical(const TypeInfo *t) {
    while (t->isAlias && t->base != nullptr && t->base->xmlName == t->xmlName &&
           t->base->ns == t->ns) {
        t = t->base;
    }
    return t;
}

// A type the schemas define. An array written with an item name other than its item type's
// is a type of its own ("ArrayOfX.Item"), since the item element's name is part of the type.
struct SchemaType {
    const TypeInfo *type = nullptr;
    std::string itemName; // arrays: the item element's name when not the default

    std::string name() const {
        return itemName.empty() ? type->xmlName : type->xmlName + "." + itemName;
    }
};

// What the port's messages use: namespaces in first-use order, the types of each, the
// global elements an HTTP port answers with.
class DescriptionModel {
public:
    DescriptionModel(const InterfaceRegistration &iface, const TRemotableTypeRegistry &types)
        : iface_(iface)
        , types_(types) {
        addNamespace(iface.ns);
        for (const MethodDecl &m : iface.decl->methods) {
            for (const ParamDecl &p : m.params) {
                use(p.type, paramItem(m, p.name));
            }
            if (m.hasResult) {
                use(m.result, paramItem(m, iface.returnName(m)));
                if (iface.decl->binding != Binding::Soap) {
                    addResultElement(m.result);
                }
            }
        }
    }

    const InterfaceRegistration &iface() const { return iface_; }
    const std::vector<std::string> &namespaces() const { return namespaces_; }
    const std::vector<SchemaType> &typesOf(const std::string &ns) const {
        static const std::vector<SchemaType> none;
        const auto it = typesByNs_.find(ns);
        return it == typesByNs_.end() ? none : it->second;
    }
    const std::vector<TypeRef> &resultElementsOf(const std::string &ns) const {
        static const std::vector<TypeRef> none;
        const auto it = resultsByNs_.find(ns);
        return it == resultsByNs_.end() ? none : it->second;
    }

    QString prefixOf(const std::string &ns) const {
        const auto it = std::find(namespaces_.begin(), namespaces_.end(), ns);
        return QStringLiteral("n%1").arg(it - namespaces_.begin());
    }

    QString fileOf(const std::string &ns) const {
        QString name = q(ns);
        // Compiled once: every schema names the files of all the others.
        static const QRegularExpression scheme(QStringLiteral("^[a-z]+:(//)?"));
        static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]+"));
        name.remove(scheme);
        name.replace(unsafe, QStringLiteral("_"));
        while (name.endsWith(u'_')) {
            name.chop(1);
        }
        return name + QStringLiteral(".xsd");
    }

    // The qualified name of a type as the schemas call it.
    QString typeName(const TypeRef &r, const std::string &itemName) const {
        if (r.type == nullptr) {
            return QStringLiteral("xsd:") +
                   QLatin1String(r.builtin == Builtin::Xml ? "anyType" : builtinName(r.builtin));
        }
        const SchemaType t = schemaType(r, itemName);
        return prefixOf(t.type->ns) + u':' + q(t.name());
    }

    // The item name an array element of `owner` is written with.
    std::string elementItem(const TypeInfo &owner, const ElementInfo &e) const {
        return e.itemName.empty() ? types_.itemNameOf(&owner, e.name) : e.itemName;
    }

    std::string paramItem(const MethodDecl &m, const std::string &param) const {
        const ParamRegistration *r = iface_.paramInfo(m.name, param);
        return r != nullptr ? infoValue(r->info, "ArrayItemName") : std::string();
    }

    std::uint32_t paramFlags(const MethodDecl &m, const std::string &param) const {
        const ParamRegistration *r = iface_.paramInfo(m.name, param);
        return r != nullptr ? r->flags : 0;
    }

private:
    SchemaType schemaType(const TypeRef &r, const std::string &itemName) const {
        SchemaType t{canonical(r.type), {}};
        if (t.type->kind == TypeKind::Array && itemName != t.type->itemType.xmlName()) {
            t.itemName = itemName;
        }
        return t;
    }

    void addNamespace(const std::string &ns) {
        if (std::find(namespaces_.begin(), namespaces_.end(), ns) == namespaces_.end()) {
            namespaces_.push_back(ns);
        }
    }

    void addResultElement(const TypeRef &r) {
        const std::string &ns = r.type != nullptr ? canonical(r.type)->ns : iface_.ns;
        std::vector<TypeRef> &list = resultsByNs_[ns];
        const std::string name = r.xmlName();
        if (std::none_of(list.begin(), list.end(),
                         [&](const TypeRef &o) { return o.xmlName() == name; })) {
            list.push_back(r);
        }
    }

    void use(const TypeRef &r, const std::string &itemName) {
        if (r.type == nullptr) {
            return;
        }
        const SchemaType t = schemaType(r, itemName);
        addNamespace(t.type->ns);
        std::vector<SchemaType> &list = typesByNs_[t.type->ns];
        const std::string name = t.name();
        if (std::any_of(list.begin(), list.end(),
                        [&](const SchemaType &o) { return o.name() == name; })) {
            return;
        }
        list.push_back(t);
        if (t.type->base != nullptr) {
            use(TypeRef{Builtin::None, t.type->base}, {});
        }
        if (t.type->kind == TypeKind::Array) {
            use(t.type->itemType, {});
        }
        for (const ElementInfo &e : t.type->elements) {
            use(e.type, elementItem(*t.type, e));
        }
    }

    const InterfaceRegistration &iface_;
    const TRemotableTypeRegistry &types_;
    std::vector<std::string> namespaces_;
    std::map<std::string, std::vector<SchemaType>> typesByNs_;
    std::map<std::string, std::vector<TypeRef>> resultsByNs_;
};

// One schema: the types of a namespace and, for a document port's own namespace, the
// operations' wrapper elements.
} // namespace zsoap::description
