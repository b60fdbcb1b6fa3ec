#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Mesh;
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

}  // namespace Template::Tools
