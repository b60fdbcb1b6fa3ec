#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Scales its object to show a radius.
class RadiusScale : public Engine::Component {
public:
    static void Describe(Engine::Fields<RadiusScale>& fields);

    void SetScale(float radius);

private:
    Engine::Vector3 _coef;  ///< scale a metre; an axis with 0 keeps its scale
};

}  // namespace GameCore
