#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class CameraImage;
class RenderTexture;
}  // namespace Engine

namespace Template::Tools {

/// Shows a camera's picture in an image, a pixel to a canvas unit. The camera runs only while this is enabled.
class UIRawImageFromCamera : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIRawImageFromCamera>& fields);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::CameraImage> _image;
    Engine::Ref<Engine::SceneObject> _cameraRoot;
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
};

}  // namespace Template::Tools
