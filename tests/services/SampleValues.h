// Values for every element of a type, for round trips: texts with Latin-1 letters and markup
// characters, exact decimals, date-times, two items in arrays and unbounded elements, and nil
// for every other nillable element that can be nil.
#pragma once

#include "platform/soap/TRemotable.h"

// Builds one value for a type by walking its declaration recursively. Builtin types give a fixed
// literal; enums, texts, arrays and classes are built from their TypeInfo, with array items and
// class elements coming from further calls. The depth falls by one at each nested call, and once
// it is used up arrays stay empty and optional elements are left out, which ends the recursion for
// types that contain themselves through these.
inline zsoap::SoapValue sampleValue(const zsoap::TypeRef &type, int depth) {
    using zsoap::Builtin;
    using zsoap::SoapValue;
    switch (type.builtin) {
    case Builtin::String:
        return SoapValue::ofText("Poupança & <1>");
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte:
        return SoapValue::ofInteger(7);
    case Builtin::Boolean:
        return SoapValue::ofBoolean(true);
    case Builtin::Double:
        return SoapValue::ofDouble(-30.0327);
    case Builtin::Decimal:
        return SoapValue::ofDecimal("1234.50");
    case Builtin::DateTime:
        return SoapValue::ofDateTime("2026-12-15T08:30:00");
    case Builtin::AnyType: {
        SoapValue v;
        v.variant = QStringLiteral("qualquer");
        return v;
    }
    case Builtin::Xml:
        return SoapValue::ofText("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    case Builtin::None:
        break;
    }
    // Reached for Builtin::None alone, so such a type must carry a TypeInfo.
    const zsoap::TypeInfo &t = *type.type;
    switch (t.kind) {
    case zsoap::TypeKind::Enum:
        return SoapValue::ofText(QString::fromStdString(t.enumValues.back()));
    case zsoap::TypeKind::Text:
        return SoapValue::ofText("texto");
    case zsoap::TypeKind::Array: {
        SoapValue v;
        for (int i = 0; depth > 0 && i < 2; ++i) {
            v.items.push_back(sampleValue(t.itemType, depth - 1));
        }
        return v;
    }
    case zsoap::TypeKind::Class: {
        auto o = std::make_unique<zsoap::TRemotable>(t);
        bool nextNil = true;
        for (const zsoap::ElementInfo *e : o->elements()) {
            // Required elements are still filled at depth 0 and below, so a class may not require
            // itself, directly or through others.
            if (depth <= 0 && e->isOptional()) {
                continue;
            }
            const bool nilable =
                (e->flags & zsoap::IS_NLBL) != 0 && (e->flags & zsoap::IS_UNBD) == 0 &&
                (e->type.builtin == Builtin::Decimal || e->type.builtin == Builtin::DateTime ||
                 (e->type.type != nullptr && e->type.type->kind == zsoap::TypeKind::Class));
            if (nilable && nextNil) {
                // Marked as specified but given no value, which stands for nil.
                o->markSpecified(e->name);
            } else if ((e->flags & zsoap::IS_UNBD) != 0) {
                o->append(e->name, sampleValue(e->type, depth - 1));
                o->append(e->name, sampleValue(e->type, depth - 1));
            } else {
                o->set(e->name, sampleValue(e->type, depth - 1));
            }
            // Flips at nilable elements alone: three of them in a row become nil, value, nil,
            // whatever plain elements lie between them.
            nextNil = nilable ? !nextNil : nextNil;
        }
        return SoapValue::ofObject(std::move(o));
    }
    }
    return {};
}
