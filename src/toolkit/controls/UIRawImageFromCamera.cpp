/*
 * Connects a camera to an image through a render texture. The texture is made at creation and set
 * on both sides, the camera's root follows the enabled state, and destruction undoes the links.
 */
#include "toolkit/controls/UIRawImageFromCamera.h"

#include "engine/canvas/graphics/CameraImage.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(UIRawImageFromCamera, Component);

void UIRawImageFromCamera::Describe(Fields<UIRawImageFromCamera>& fields) {
    fields.Required("image", &UIRawImageFromCamera::_image)
        .Required("cameraRoot", &UIRawImageFromCamera::_cameraRoot)
        .Required("camera", &UIRawImageFromCamera::_camera);
}

void UIRawImageFromCamera::OnCreated() {
    // The size is read once, so later layout changes do not resize the texture. The lower bound
    // turns an empty rectangle, 0 by 0, into a 1 by 1 texture.
    _renderTexture = std::make_shared<RenderTexture>(glm::max(Vector2Int(_image->GetRectTransform()->Size()), 1));
    _camera->target = _renderTexture;
    _image->SetTexture(_renderTexture);
}

void UIRawImageFromCamera::OnEnabled() { _cameraRoot->SetActive(true); }

void UIRawImageFromCamera::OnDisabled() {
    // During teardown the camera's root may be gone before this component, hence the check here
    // and those in `OnDestroyed`.
    if (_cameraRoot) _cameraRoot->SetActive(false);
}

void UIRawImageFromCamera::OnDestroyed() {
    if (_camera) _camera->target = nullptr;
    if (_image) _image->SetTexture(nullptr);
    _renderTexture = nullptr;
}

}  // namespace Template::Tools
