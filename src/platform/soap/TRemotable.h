// The generic remotable object: one per registered class, with a slot per element in wire
// order (base type's elements first). An optional element has a presence flag that the
// setters raise and nothing clears; a required element is always present. The object owns
// the objects held by its object-valued elements and by its arrays.
#pragma once

#include "platform/soap/SoapTypes.h"
#include "platform/soap/XSValues.h"

#include <QString>
#include <QVariant>

#include <memory>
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
    const std::vector<const ElementInfo *> &elements() const { return elements_; }

    // Stores the value and raises the presence flag. Throws std::invalid_argument for an
    // unknown element or an enumeration identifier the type does not have.
    void set(std::string_view element, SoapValue value);
    // Appends an item to an array or unbounded element and raises its presence flag.
    void append(std::string_view element, SoapValue item);
    // The presence test: the flag for optional elements, true for required ones.
    bool isSpecified(std::string_view element) const;
    const SoapValue &value(std::string_view element) const;
    // Raises the presence flag without a value (an optional element read as nil).
    void markSpecified(std::string_view element);

    // Called with each object as it is freed; tests watch the destruction order with it.
    static void (*onDestroy)(const TRemotable *);

private:
    std::size_t indexOf(std::string_view element) const;

    const TypeInfo &cls_;
    std::vector<const ElementInfo *> elements_;
    std::vector<SoapValue> values_;
    std::vector<bool> specified_; // presence flags; meaningful for optional elements
};

} // namespace zsoap
