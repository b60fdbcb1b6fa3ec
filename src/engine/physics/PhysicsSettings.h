#pragma once

#include <array>

#include "engine/content/ContentNode.h"
#include "engine/core/Maths.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace Engine {

/// content/configs/physics.yaml: gravity, and which layers meet.
class PhysicsSettings : public DataAsset {
public:
    static void Describe(Fields<PhysicsSettings>& fields);

    static const PhysicsSettings& Current();

    Vector3 Gravity() const { return _gravity; }

    /// The layers that colliders of this one meet.
    LayerMask Partners(int layer) const { return ~_ignored[layer]; }

    void OnLoaded() override;

private:
    Vector3 _gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    ContentNode _passesThrough;            ///< from a layer to a mask; each entry holds both ways
    std::array<std::uint32_t, Layers::Count> _ignored{};
};

}  // namespace Engine
