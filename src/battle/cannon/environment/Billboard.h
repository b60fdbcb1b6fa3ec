#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace GameCore {

/// A flat thing that must face the camera, such as a far column of smoke; the scene's `BillboardManager` turns it.
class Billboard : public Engine::Component {
public:
    static void Describe(Engine::Fields<Billboard>& fields) {}

    const Engine::Ref<Engine::Transform>& TransformCache();

private:
    Engine::Ref<Engine::Transform> _transformCache;
};

/// Turns every billboard of the scene towards the battle's camera, only when the camera has moved and at most a few
/// times a second: far sprites need no more, and a still view costs nothing.
class BillboardManager : public Engine::Component {
public:
    static void Describe(Engine::Fields<BillboardManager>& fields);

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::Transform> _cameraTransform;
    Engine::Vector3 _cameraPosCache;
    float _updatePeriodSec = 0.2f;  ///< s
    float _lastUpdateTime = -1e9f;  ///< s of game time
    std::vector<Engine::Ref<Billboard>> _billboards;
};

}  // namespace GameCore
