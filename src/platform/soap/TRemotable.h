// The generic remotable object: one per registered class, its elements in wire order (base
// type's elements first). Only elements a setter reached hold a slot, so an object read from
// a message takes memory in proportion to what the message carried, however many elements
// its class declares. An optional element is present once a setter reached it (nothing
// clears that); a required element is always present. The object owns the objects held by
// its object-valued elements and by its arrays.
#pragma once

#include "platform/soap/SoapTypes.h"
#include "platform/soap/XSValues.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace zsoap {

class TRemotable;

// A value of an element, a parameter or an array item. Which member holds it follows from
// the declared type: `text` for strings, enumeration identifiers, anyType text and embedded
// XML; `integer` for int, long, short and unsignedByte; `items` for arrays and for the items
// of an unbounded element.
struct SoapValue {
    QString text;
    qint64 integer = 0;
    bool boolean = false;
    bool isNil = false; // read or given as nil (xsi:nil)
    double number = 0;
    std::unique_ptr<TXSDecimal> decimal;   // absent value = no object
    std::unique_ptr<TXSDateTime> dateTime; // absent value = no object
    QVariant variant;                      // anyType
    std::unique_ptr<TRemotable> object;    // complex type
    std::vector<SoapValue> items;          // arrays

    SoapValue() = default;
    SoapValue(SoapValue &&) noexcept = default;
    SoapValue &operator=(SoapValue &&) noexcept = default;
    ~SoapValue();

    static SoapValue ofText(QString v);
    static SoapValue ofInteger(qint64 v);
    static SoapValue ofBoolean(bool v);
    static SoapValue ofDouble(double v);
    static SoapValue ofDecimal(const QString &v);
    static SoapValue ofDateTime(const QString &v);
    static SoapValue ofObject(std::unique_ptr<TRemotable> v);
};

class TRemotable {
public:
    explicit TRemotable(const TypeInfo &cls);
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;
    // Arrays of objects first (each slot cleared before its object goes), then the
    // object-valued elements (each field cleared first), level by level from the most
    // derived class to its base.
    virtual ~TRemotable();

    const TypeInfo &classInfo() const { return cls_; }
    std::vector<const ElementInfo *> elements() const { return cls_.allElements(); }

    // Stores the value and raises the presence flag. Throws std::invalid_argument for an
    // unknown element or an enumeration identifier the type does not have.
    void set(std::string_view element, SoapValue value);
    // Appends an item to an array or unbounded element and raises its presence flag.
    void append(std::string_view element, SoapValue item);
    // The presence test: the flag for optional elements, true for required ones.
    bool isSpecified(std::string_view element) const;
    // An element no setter reached holds an empty value.
    const SoapValue &value(std::string_view element) const;
    // Raises the presence flag with a nil value (an element read as nil).
    void markSpecified(std::string_view element);
    // Whether a setter or markSpecified reached the element: for an object read from a
    // message, whether the message carried it, required or not.
    bool isAssigned(std::string_view element) const;

    // Called with each object as it is freed; tests watch the destruction order with it.
    static void (*onDestroy)(const TRemotable *);

private:
    struct Slot {
        std::size_t index; // of the element in wire order
        const ElementInfo *element;
        SoapValue value;
    };

    // The element's wire-order index and declaration. Throws std::invalid_argument for an
    // unknown element.
    std::pair<std::size_t, const ElementInfo *> find(std::string_view element) const;
    const Slot *slotOf(std::size_t index) const;
    Slot &slotFor(std::string_view element);

    const TypeInfo &cls_;
    std::vector<Slot> slots_; // sorted by index; one per element a setter reached
};

} // namespace zsoap
