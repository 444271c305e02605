// Remotable objects: element slots, presence flags and ownership of held objects.
#include "TRemotable.h"

#include <algorithm>
#include <stdexcept>

namespace zsoap {

void (*TRemotable::onDestroy)(const TRemotable *) = nullptr;

SoapValue::~SoapValue() = default;

SoapValue SoapValue::ofText(QString v) {
    SoapValue s;
    s.text = std::move(v);
    return s;
}

SoapValue SoapValue::ofInteger(qint64 v) {
    SoapValue s;
    s.integer = v;
    return s;
}

SoapValue SoapValue::ofBoolean(bool v) {
    SoapValue s;
    s.boolean = v;
    return s;
}

SoapValue SoapValue::ofDouble(double v) {
    SoapValue s;
    s.number = v;
    return s;
}

SoapValue SoapValue::ofDecimal(const QString &v) {
    SoapValue s;
    s.decimal = std::make_unique<TXSDecimal>(v);
    return s;
}

SoapValue SoapValue::ofDateTime(const QString &v) {
    SoapValue s;
    s.dateTime = std::make_unique<TXSDateTime>(v);
    return s;
}

SoapValue SoapValue::ofObject(std::unique_ptr<TRemotable> v) {
    SoapValue s;
    s.object = std::move(v);
    return s;
}

TRemotable::TRemotable(const TypeInfo &cls)
    : cls_(cls)
    , elements_(cls.allElements())
    , values_(elements_.size())
    , specified_(elements_.size(), false) {}

TRemotable::~TRemotable() {
    if (onDestroy != nullptr) {
        onDestroy(this);
    }
    // elements_ runs base first; walk it back by class level, most derived level first.
    std::size_t end = elements_.size();
    std::vector<const TypeInfo *> chain;
    for (const TypeInfo *t = &cls_; t != nullptr; t = t->base) {
        chain.push_back(t);
    }
    for (const TypeInfo *level : chain) {
        const std::size_t begin = end - level->elements.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (SoapValue &item : values_[i].items) {
                std::unique_ptr<TRemotable> object = std::move(item.object); // slot cleared
                object.reset();
            }
            values_[i].items.clear();
        }
        for (std::size_t i = begin; i < end; ++i) {
            std::unique_ptr<TRemotable> object = std::move(values_[i].object);
            object.reset();
            std::unique_ptr<TXSDecimal> decimal = std::move(values_[i].decimal);
            decimal.reset();
            std::unique_ptr<TXSDateTime> dateTime = std::move(values_[i].dateTime);
            dateTime.reset();
        }
        end = begin;
    }
}

std::size_t TRemotable::indexOf(std::string_view element) const {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i]->name == element) {
            return i;
        }
    }
    throw std::invalid_argument(cls_.xmlName + " has no element " + std::string(element));
}

namespace {

void checkEnum(const ElementInfo &e, const SoapValue &v) {
    const TypeInfo *t = e.type.type;
    if (t == nullptr || t->kind != TypeKind::Enum) {
        return;
    }
    const std::string id = v.text.toStdString();
    if (std::find(t->enumValues.begin(), t->enumValues.end(), id) == t->enumValues.end()) {
        throw std::invalid_argument(t->xmlName + " has no value " + id);
    }
}

} // namespace

void TRemotable::set(std::string_view element, SoapValue value) {
    const std::size_t i = indexOf(element);
    checkEnum(*elements_[i], value);
    values_[i] = std::move(value);
    specified_[i] = true;
}

void TRemotable::append(std::string_view element, SoapValue item) {
    const std::size_t i = indexOf(element);
    values_[i].items.push_back(std::move(item));
    specified_[i] = true;
}

bool TRemotable::isSpecified(std::string_view element) const {
    const std::size_t i = indexOf(element);
    return !elements_[i]->isOptional() || specified_[i];
}

const SoapValue &TRemotable::value(std::string_view element) const {
    return values_[indexOf(element)];
}

void TRemotable::markSpecified(std::string_view element) {
    specified_[indexOf(element)] = true;
}

} // namespace zsoap
