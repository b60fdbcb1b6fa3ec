#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Mesh;
class Renderer;
}  // namespace Engine

namespace Template::Tools {

/// Cross-fades through a mesh's blend shapes, round and round, by frames rather than by time.
class BlendShapeFramesAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<BlendShapeFramesAnimation>& fields);

    int framesPerBlendShape = 1;  ///< less than 1 counts as 1

protected:
    void OnStarted() override { StartRoutine(Animate()); }

private:
    Engine::Routine Animate();

    Engine::Ref<Engine::Mesh> _mesh;
    int _blendShapesCount = 1;  ///< from index 0
};

/// Drops a mesh's own shader values at creation, so that it is drawn like the other copies of its model.
class EnableGPUInstancing : public Engine::Component {
public:
    static void Describe(Engine::Fields<EnableGPUInstancing>& fields);

    /// Takes the mesh of the own object.
    void EditorGetMeshRenderer();

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Mesh> _meshRenderer;
};

}  // namespace Template::Tools

namespace Utils {

/// Switches renderers on and off by how large the object looks from the main camera.
class LOD_OnStartActivator : public Engine::Component {
public:
    static void Describe(Engine::Fields<LOD_OnStartActivator>& fields);

    /// Chooses anew whenever the camera has moved, for good.
    Engine::Routine UpdateLODs();

protected:
    void OnStarted() override { StartRoutine(UpdateLODs()); }

private:
    struct Level {
        static void Describe(Engine::Fields<Level>& fields);

        float screenHeight = 0.0f;  ///< the share of the view above which it is shown
        std::vector<Engine::Ref<Engine::Renderer>> renderers;
    };

    void ShowLevelFor(const Engine::Camera& camera);

    std::vector<Level> _lods;  ///< finest first
    float _size = 1.0f;        ///< m
    Engine::Vector3 _center;   ///< in world space
    std::optional<Engine::Vector3> _oldCamPos;
};

}  // namespace Utils

/// Marks an object as a sample for comparing compression settings. It has no behaviour.
class TestCompression : public Engine::Component {};
