// Remotable objects: element slots, presence flags and ownership of held objects.
#include "TRemotable.h"

#include <algorithm>
#include <stdexcept>

namespace zsoap {

// Keeps an object's element values in a vector of slots sorted by wire index, adding a slot only
// when an element is first written. Names go through find() to an index and a declaration; writers
// then get or insert the slot with slotFor(), while readers use slotOf() and cope with there being
// none. The existence of a slot is itself the presence flag. SoapValue carries the data and owns
// nested objects, which the destructor frees in a fixed order.
void (*TRemotable::onDestroy)(const TRemotable *) = nullptr;

// Defined here because the header declares SoapValue while TRemotable is only forward-declared,
// and unique_ptr needs the complete type to delete it.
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

// Only a reference to the type description is kept, so it must outlive the object.
TRemotable::TRemotable(const TypeInfo &cls)
    : cls_(cls) {}

TRemotable::~TRemotable() {
    if (onDestroy != nullptr) {
        onDestroy(this);
    }
    // Wire order runs base first; walk it back by class level, most derived level first.
    std::size_t end = 0;
    // The sum over the chain is the end of the most derived range: with 3 base and 2 derived
    // elements, end starts at 5, the derived level covers [3, 5) and the base [0, 3).
    for (const TypeInfo *t = &cls_; t != nullptr; t = t->base) {
        end += t->elements.size();
    }
    for (const TypeInfo *level = &cls_; level != nullptr; level = level->base) {
        const std::size_t begin = end - level->elements.size();
        auto inLevel = [begin, end](const Slot &s) { return s.index >= begin && s.index < end; };
        for (Slot &s : slots_) {
            if (inLevel(s)) {
                for (SoapValue &item : s.value.items) {
                    // Moving the pointer out first means the slot is already null while the held
                    // object's destructor and its onDestroy call run.
                    std::unique_ptr<TRemotable> object = std::move(item.object); // slot cleared
                    object.reset();
                }
                s.value.items.clear();
            }
        }
        for (Slot &s : slots_) {
            if (inLevel(s)) {
                std::unique_ptr<TRemotable> object = std::move(s.value.object);
                object.reset();
                std::unique_ptr<TXSDecimal> decimal = std::move(s.value.decimal);
                decimal.reset();
                std::unique_ptr<TXSDateTime> dateTime = std::move(s.value.dateTime);
                dateTime.reset();
            }
        }
        end = begin;
    }
}

std::pair<std::size_t, const ElementInfo *> TRemotable::find(std::string_view element) const {
    // The first in wire order wins when a level repeats a name of its base.
    std::size_t end = 0;
    for (const TypeInfo *t = &cls_; t != nullptr; t = t->base) {
        end += t->elements.size();
    }
    std::pair<std::size_t, const ElementInfo *> found{0, nullptr};
    // Goes from derived to base and lets a later match overwrite an earlier one: a name at index 4
    // in the derived level and at 1 in the base yields 1.
    for (const TypeInfo *t = &cls_; t != nullptr; t = t->base) {
        const std::size_t begin = end - t->elements.size();
        for (std::size_t j = 0; j < t->elements.size(); ++j) {
            if (t->elements[j].name == element) {
                found = {begin + j, &t->elements[j]};
                break;
            }
        }
        end = begin;
    }
    if (found.second == nullptr) {
        throw std::invalid_argument(cls_.xmlName + " has no element " + std::string(element));
    }
    return found;
}

const TRemotable::Slot *TRemotable::slotOf(std::size_t index) const {
    const auto it = std::lower_bound(slots_.begin(), slots_.end(), index,
                                     [](const Slot &s, std::size_t i) { return s.index < i; });
    return it != slots_.end() && it->index == index ? &*it : nullptr;
}

// An unknown name throws in find() before slots_ is touched. Inserting at the lower bound keeps
// the order that slotOf() searches by. The returned reference holds only until the next insertion.
TRemotable::Slot &TRemotable::slotFor(std::string_view element) {
    const auto [index, info] = find(element);
    const auto it = std::lower_bound(slots_.begin(), slots_.end(), index,
                                     [](const Slot &s, std::size_t i) { return s.index < i; });
    if (it != slots_.end() && it->index == index) {
        return *it;
    }
    return *slots_.insert(it, Slot{index, info, SoapValue()});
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
    // Checked before slotFor(), so a refused value neither creates a slot nor marks the element
    // present.
    checkEnum(*find(element).second, value);
    slotFor(element).value = std::move(value);
}

void TRemotable::append(std::string_view element, SoapValue item) {
    slotFor(element).value.items.push_back(std::move(item));
}

bool TRemotable::isSpecified(std::string_view element) const {
    const auto [index, info] = find(element);
    return !info->isOptional() || slotOf(index) != nullptr;
}

bool TRemotable::isAssigned(std::string_view element) const {
    return slotOf(find(element).first) != nullptr;
}

// The reference points into slots_ or to one shared empty value; a later write to a new element
// can move the slots and invalidate it.
const SoapValue &TRemotable::value(std::string_view element) const {
    static const SoapValue kEmpty;
    const Slot *s = slotOf(find(element).first);
    return s != nullptr ? s->value : kEmpty;
}

void TRemotable::markSpecified(std::string_view element) {
    SoapValue &v = slotFor(element).value;
    v = SoapValue();
    v.isNil = true;
}

} // namespace zsoap
