/*
 * Backs the untyped and hint lookups with exceptions that name the types or the key, and loads a
 * flag.
 */
#include "ui/observable/Properties.h"

#include <fmt/format.h>

#include "engine/content/Types.h"

using namespace Engine;

namespace Template::ObservableProperties {

void IProperty::RequireValueType(const std::any& value, const char* verb) const {
    // The match is exact, without conversion: an int offered to a float property throws, so the
    // callers' `any_cast` cannot fail.
    if (value.type() == ValueType()) return;
    throw std::logic_error(fmt::format("Trying to {} value of type {}, but it does not match supported type {}", verb,
                                       PlainTypeName(value.type()), PlainTypeName(ValueType())));
}

void IProperty::ThrowRepeatedHint(const std::type_info& kind) const {
    throw std::logic_error(fmt::format("The property {} has more than one {}", Key(), PlainTypeName(kind)));
}

void PropertyBool::ReadMember(const JSONValue& member) {
    if (member.IsNull()) throw JSONError(Key() + " is null, not a boolean");
    TrySetValue(member.AsBool());
}

}  // namespace Template::ObservableProperties
