/*
 * Keeps an ability's availability flag and raises the event only on a real change, after storing
 * the value, so that handlers read the new state.
 */
#include "battle/cannon/abilities/SpecialAbility.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(SpecialAbilityBase, Component);

void SpecialAbilityBase::Describe(Fields<SpecialAbilityBase>&) {}

void SpecialAbilityBase::SetIsAvailable(bool available) {
    if (available == _isAvailable) return;
    _isAvailable = available;
    IsAvailableChangedEvent.Raise(Ref<ISpecialAbility>(this));
}

}  // namespace GameCore
