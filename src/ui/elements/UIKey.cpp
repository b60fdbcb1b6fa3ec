/*
 * Compares UI element keys and spells them as text.
 */
#include "ui/elements/UIKey.h"

#include "engine/content/Types.h"

namespace GameCore {

bool UIKeyBase::operator==(const UIKeyBase& other) const {
    // Type infos are compared by value, not by address; a missing type equals only another missing
    // one.
    const bool sameType = type && other.type ? *type == *other.type : type == other.type;
    return sameType && templateKey == other.templateKey;
}

std::string UIKeyBase::ToString() const {
    const std::string typeName = type ? Engine::FullTypeName(*type) : "";
    return templateKey.empty() ? typeName : typeName + "+" + templateKey;
}

}  // namespace GameCore
