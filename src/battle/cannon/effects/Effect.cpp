/*
 * Returns pooled effects and decals to the static pool of their type: an Effect by its own
 * countdown unless `dontHide` is set, a Decal through Hide or Death.
 */
#include "battle/cannon/effects/Effect.h"

#include "engine/content/Fields.h"
#include "engine/render/effects/ParticleSystem.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(Effect, Component);
REGISTER_TYPE(Decal, Component);

void Effect::Describe(Fields<Effect>& fields) {
    fields.Add("duration", &Effect::duration).Add("dontHide", &Effect::dontHide);
}

Ref<ParticleSystem> Effect::Particles() const { return Get<ParticleSystem>(); }

void Effect::Play() { Particles()->Play(); }

void Effect::Hide() {
    GetObject()->SetActive(false);
    Pool->Return(this);
}

// The countdown starts at each enabling, not in Play.
void Effect::OnEnabled() {
    if (!dontHide) StartRoutine(HideLater());
}

Routine Effect::HideLater() {
    co_await Seconds(duration);
    Hide();
}

void Decal::Hide() {
    GetObject()->SetActive(false);
    Pool->Return(this);
}

}  // namespace GameCore
