#pragma once

#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {

class RenderTexture;

/// Looks along its object's z axis. Screen points are pixels from the bottom left, viewport points run from 0 to 1;
/// both carry the depth in metres in z, and a point behind the camera comes out mirrored, with a negative depth.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    /// The one that draws the screen: the last enabled of those without a target. None if there is no such camera.
    static Ref<Camera> Main();

    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;

    /// Of the target, or else of the screen.
    Vector2 PixelSize() const;
    View ViewAt(Vector2 pixelSize) const;

    float fieldOfView = 45.0f;  ///< degrees, from bottom to top
    float nearClip = 0.3f;      ///< m
    float farClip = 2000.0f;    ///< m
    LayerMask cullingMask = LayerMask::All();
    std::optional<Color> background;  ///< drawn in place of the sky
    std::shared_ptr<RenderTexture> target;
    bool renderShadows = true;         ///< the sun's shadows, as far as the quality's shadow distance
    bool renderPostProcessing = true;  ///< the effects of the post-processing volumes

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float FocalLength(float pixelHeight) const;
};

}  // namespace Engine
