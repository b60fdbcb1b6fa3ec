/*
 * Writes one size to a set of particle systems, each through its own factor.
 */
#include "battle/cannon/effects/ParticleSize.h"

#include "engine/content/Fields.h"
#include "engine/render/effects/ParticleSystem.h"

namespace GameCore {

using namespace Engine;

void ParticleSizeData::Describe(Fields<ParticleSizeData>& fields) {
    fields.Add("particleSystem", &ParticleSizeData::particleSystem).Add("coef", &ParticleSizeData::coef);
}

REGISTER_TYPE(ParticleSize, Component);

void ParticleSize::Describe(Fields<ParticleSize>& fields) { fields.Add("particles", &ParticleSize::_particles); }

void ParticleSize::SetSize(float size) {
    for (const auto& [particleSystem, coef] : _particles) {
        // The start size is replaced, not multiplied, so repeated calls don't build up: coef 1.5
        // and size 2 give 3 each time. Empty references are skipped.
        if (particleSystem) particleSystem->startSize = coef * size;
    }
}

}  // namespace GameCore
