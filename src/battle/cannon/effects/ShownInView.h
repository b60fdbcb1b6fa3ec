#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class VirtualCamera;

}  // namespace Engine

namespace GameCore {

/// Shows an object only while the view is that of one virtual camera.
class ShownInView : public Engine::Component {
public:
    static void Describe(Engine::Fields<ShownInView>& fields);

protected:
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::VirtualCamera> _camera;
    Engine::Ref<Engine::SceneObject> _target;
};

}  // namespace GameCore
