#pragma once

#include "engine/content/Enum.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace GameCore {

/// Where a target counts as in sight: anywhere on the screen, or within a circle around its middle.
enum class TargetPointerInSightType { ScreenBorder, Radial };
ENUM_NAMES(TargetPointerInSightType, ScreenBorder, Radial);

/// The geometry of on-screen pointers: what is in sight, and where and how an arrow stands for what is not.
/// Positions are screen pixels; z is the depth in front of the camera.
class PointerHandlerBase : public UIElement {
public:
    static void Describe(Engine::Fields<PointerHandlerBase>& fields);

    TargetPointerInSightType InSightType() const { return inSightType; }
    void SetInSightType(TargetPointerInSightType type) { inSightType = type; }

    virtual void ClearIndicators() = 0;
    virtual bool InSight(Engine::Vector3 position);
    /// Turns an arrow drawn pointing down towards the position, about the screen's middle.
    virtual Engine::Quaternion GetIndicatorRotation(Engine::Vector3 position);
    virtual Engine::Vector3 OutOfRangeIndicatorPositionRadial(Engine::Vector3 position, bool isBehind);
    virtual Engine::Vector3 OutOfRangeForUniqueIndicatiorPositionRadial(Engine::Vector3 position, bool isBehind);
    /// On the screen's edge, less `outOfSightOffset`, on the line from the middle.
    virtual Engine::Vector3 OutOfRangeIndicatorPositionOffScreen(Engine::Vector3 position, bool isBehind);

    float CanvasScale();
    Engine::Vector3 CanvasCenter();
    float ScreenRadius();
    float ImageRadius() { return ScreenRadius() * imageRange; }
    float UniqueImageRadius() { return ScreenRadius() * uniqueImageRange; }
    float DetectRadius() { return ScreenRadius() * detectRange; }

protected:
    Engine::Ref<Engine::Camera> MainCamera();

    Engine::Vector2 offset;       ///< px, added to a target's place on the screen
    float outOfSightOffset = 50;  ///< canvas units between an arrow and the edge

private:
    Engine::Ref<Engine::RectTransform> CanvasRect();
    Engine::Vector3 OnRing(Engine::Vector3 position, bool isBehind, float radius);

    TargetPointerInSightType inSightType = TargetPointerInSightType::ScreenBorder;
    float imageRange = 0.8f;        ///< of the screen's radius
    float uniqueImageRange = 0.8f;  ///< of the screen's radius
    float detectRange = 1.0f;       ///< of the screen's radius
    Engine::Ref<Engine::RectTransform> canvasRect;
    Engine::Ref<Engine::Camera> mainCamera;
};

}  // namespace GameCore
