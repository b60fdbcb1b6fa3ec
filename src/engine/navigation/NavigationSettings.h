#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace Engine {

/// The build of those who share one navigation mesh.
struct AgentType {
    static void Describe(Fields<AgentType>& fields);

    std::string name;
    float radius = 0.5f;  ///< m that it keeps from walls
    float height = 2.0f;  ///< m
    float climb = 0.7f;   ///< m, the highest step
    float slope = 40.0f;  ///< degrees
    float cell = 0.5f;    ///< m, the finest detail of the mesh
};

/// content/configs/navigation.yaml
class NavigationSettings : public DataAsset {
public:
    static void Describe(Fields<NavigationSettings>& fields);

    static const NavigationSettings& Current();

    LayerMask layers;  ///< of the static colliders that make the meshes
    std::vector<AgentType> agentTypes;
};

}  // namespace Engine
