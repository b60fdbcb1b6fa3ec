#pragma once

#include <vector>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {
class Trail;
}

namespace GameCore {

/// How a trail looks after a ricochet.
struct RicochetTrailData {
    static void Describe(Engine::Fields<RicochetTrailData>& fields);

    bool overrideRicochetData = false;
    float time = 0;  ///< s that the trail lasts
    Engine::Gradient colorGradient;
    Engine::Curve widthCurve = Engine::Curve::Constant(1);
};

/// One trail of a shell and its look after a ricochet.
struct TrailPair {
    static void Describe(Engine::Fields<TrailPair>& fields);

    void Apply() const;

    Engine::Ref<Engine::Trail> key;
    RicochetTrailData value;
};

/// The trails of a shell.
class BulletTrail : public Engine::Component {
public:
    static void Describe(Engine::Fields<BulletTrail>& fields);

    void Clear();
    void ApplyRicochetParams();

private:
    std::vector<TrailPair> _trails;
};

}  // namespace GameCore
