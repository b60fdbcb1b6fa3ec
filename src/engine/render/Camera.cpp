/*
 * Converts points between the world and the screen, and builds the view that a frame is drawn
 * with. Both use one focal length in pixels, which follows from the vertical field of view and the
 * picture's height. Enabled cameras stand in a shared roster, and its order settles which of them
 * is the main one.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Roster.h"

namespace Engine {

REGISTER_TYPE(Camera, Component);

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClip", &Camera::nearClip)
        .Add("farClip", &Camera::farClip)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("background", &Camera::background)
        .Add("renderShadows", &Camera::renderShadows)
        .Add("renderPostProcessing", &Camera::renderPostProcessing);
}

Ref<Camera> Camera::Main() {
    const std::vector<Camera*>& cameras = Roster<Camera>::All();
    // Searched from the back, so that among several cameras without a target the latest in the
    // roster wins.
    const auto main = std::find_if(cameras.rbegin(), cameras.rend(), [](Camera* camera) { return !camera->target; });
    return main == cameras.rend() ? Ref<Camera>() : Ref<Camera>(*main);
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Vector3 local = GetTransform()->InverseTransformDirection(point - GetTransform()->Position());
    const Vector2 size = PixelSize();
    // A point in the camera's own plane has no projection, and the division below would fail; it
    // gives zero, depth included.
    if (local.z == 0.0f) return Zero;
    return {size / 2.0f + Vector2(local) * FocalLength(size.y) / local.z, local.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    // Dividing z by 1 keeps the depth in metres.
    return WorldToScreenPoint(point) / Vector3(PixelSize(), 1.0f);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    const Vector2 size = PixelSize();
    // Undoes the projection of `WorldToScreenPoint`: the offset from the middle grows with depth,
    // so depth 0 gives the camera's own position.
    const Vector3 local((Vector2(point) - size / 2.0f) * point.z / FocalLength(size.y), point.z);
    return GetTransform()->Position() + GetTransform()->TransformDirection(local);
}

Vector2 Camera::PixelSize() const { return target ? Vector2(target->Size()) : Screen::Size(); }

View Camera::ViewAt(Vector2 pixelSize) const {
    View view{.position = GetTransform()->Position(),
              .rotation = GetTransform()->Rotation(),
              .size = pixelSize,
              .focalLength = FocalLength(pixelSize.y),
              .nearClip = nearClip,
              .farClip = farClip};
    // The inverse of the camera's pose takes the world into its space first; the projection then
    // maps depth to -1 to 1.
    view.viewProjection = glm::perspectiveLH_NO(fieldOfView * DegToRad, pixelSize.x / pixelSize.y, nearClip, farClip) *
                          Inverse(PoseMatrix(view.position, view.rotation));
    view.drawnProjection = view.viewProjection;
    view.frustum = Frustum(view.viewProjection);
    return view;
}

void Camera::OnEnabled() { Roster<Camera>::Join(this); }

void Camera::OnDisabled() { Roster<Camera>::Leave(this); }

float Camera::FocalLength(float pixelHeight) const {
    // Half the height over the tangent of half the angle: 1080 pixels at 90 degrees give 540.
    return pixelHeight / 2.0f / std::tan(fieldOfView * DegToRad / 2.0f);
}

}  // namespace Engine
