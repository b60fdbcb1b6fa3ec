#pragma once

#include <map>
#include <memory>

#include "battle/ai/fight_targets/VisibilityFeatures.h"
#include "engine/physics/Physics.h"

namespace Engine {
class DynamicMesh;
class Material;
}  // namespace Engine

namespace Template::FightTargets {

/// A cone of sight rebuilt every frame, whose surface stops at the first obstacle along each of its rays, so that it
/// shows what its object can see. Its apex is at its object, and it looks along its forward axis.
class FovConeProjector : public Engine::Component {
public:
    /// Sets up the vertices, the triangles and a ray for each surface point.
    struct CalculateVerticesAndSetupRaycast {
        void Execute(int segment) const;

        float Fov = 0;
        float Range = 0;
        Engine::LayerMask ObstaclesLayerMask{0};
        int BaseSegments = 0;
        int BaseCircles = 0;
        Engine::Vector3 Position, Right, Forward, Up;
        std::vector<Engine::Vector3>* Vertices = nullptr;
        std::vector<int>* Triangles = nullptr;
        std::vector<Engine::Ray>* RaycastCommands = nullptr;
    };

    /// Pulls each surface point in to where its ray hit, in the projector's own space.
    struct CollectRaycastResults {
        void Execute(int ray) const;

        std::vector<Engine::Vector3>* Vertices = nullptr;  ///< from index 1 on
        const std::vector<std::optional<Engine::RaycastHit>>* RaycastResults = nullptr;
        Engine::Matrix4 WorldToLocal{1.0f};
    };

    static void Describe(Engine::Fields<FovConeProjector>& fields);

    Engine::Ref<Engine::Material> Material() const { return _material; }
    void SetMaterial(const Engine::Ref<Engine::Material>& material);
    Engine::Ref<Engine::DynamicMesh> MeshRenderer() const { return _meshRenderer; }

    /// The local vertices and the triangle indices as of the last frame.
    const std::vector<Engine::Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }

    /// Builds the cone as it stands now, and hands it to the renderer.
    void BuildCone();

    int BaseSegments = 10;
    int BaseCircles = 3;
    float Range = 3;  ///< m
    float Fov = 50;   ///< degrees, the whole cone
    Engine::LayerMask ObstaclesLayerMask{0};

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    void ResizeBuffers();

    Engine::Ref<Engine::Material> _material;
    bool _drawGizmos = false;  ///< every edge as a debug line as well
    Engine::Ref<Engine::DynamicMesh> _meshRenderer;
    std::vector<Engine::Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Engine::Ray> _raycastCommands;
    std::vector<std::optional<Engine::RaycastHit>> _raycastResults;
};

/// While the debug lines are on, shows a cone for each distance band of a field-of-view feature, coloured by whether
/// one target is detected.
class FightTargetDetectionDebug : public Engine::Component {
public:
    static void Describe(Engine::Fields<FightTargetDetectionDebug>& fields);

    /// The fight target of `showIfTargetDetected`, looked up on first use.
    TargetRef ObservableFightTarget();
    /// The cones by band, in the feature's order.
    std::vector<Engine::Ref<FovConeProjector>> Cones() const;

    int BaseSegments = 10;
    int BaseCircles = 5;

protected:
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    void SynchroniseCones();
    void DestroyCones();

    Engine::Ref<FightTargetVisibility_FOV> _fovFeature;
    Engine::Ref<FightTargetVisibility_Humanoid> _humanoidRaycast;
    Engine::Ref<FightTargetDetectorBase> _targetDetector;
    Engine::Ref<Engine::Transform> _showIfTargetDetected;
    Engine::Color _notDetectedColor;
    Engine::Color _detectedColor;
    Engine::Ref<Engine::Material> _material;
    TargetRef _fightTarget;
    std::vector<std::pair<std::shared_ptr<FightTargetVisibility_FOV::DistanceAndFov>, Engine::Ref<FovConeProjector>>>
        _projectors;
};

}  // namespace Template::FightTargets
