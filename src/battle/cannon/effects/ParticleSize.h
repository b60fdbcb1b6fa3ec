#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem;

}  // namespace Engine

namespace GameCore {

struct ParticleSizeData {
    static void Describe(Engine::Fields<ParticleSizeData>& fields);

    Engine::Ref<Engine::ParticleSystem> particleSystem;
    float coef = 1;
};

/// Sizes the particles of an effect together.
class ParticleSize : public Engine::Component {
public:
    static void Describe(Engine::Fields<ParticleSize>& fields);

    void SetSize(float size);

private:
    std::vector<ParticleSizeData> _particles;
};

}  // namespace GameCore
