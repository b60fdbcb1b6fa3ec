/*
 * Registers the component that carries a unit's unique icon and exposes that icon as a content
 * field.
 */
#include "battle/cannon/hud/damage/UniqueUnit.h"

#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(UniqueUnit, Engine::Component);

void UniqueUnit::Describe(Engine::Fields<UniqueUnit>& fields) { fields.Add("uniqueIcon", &UniqueUnit::_uniqueIcon); }

}  // namespace GameCore
