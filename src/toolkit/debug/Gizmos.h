#pragma once

#include <utility>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Color.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Wire shapes for one frame, in a colour that is set beforehand. Like all debug lines they show only while
/// `Engine::DebugDraw` is switched on.
namespace Gizmos {

void SetColor(Engine::Color color);
void DrawLine(Engine::Vector3 from, Engine::Vector3 to);
void DrawSphere(Engine::Vector3 center, float radius);

/// A box round the origin of the space that `localToWorld` places.
void DrawCube(const Engine::Matrix4& localToWorld, Engine::Vector3 size);

/// The lines of an arc of `angle` degrees about `axis`, centred on `direction`. Unless it is a full circle, its ends
/// are joined to the points `startOffset` from the origin.
std::vector<std::pair<Engine::Vector3, Engine::Vector3>> ArcLines(Engine::Vector3 origin, Engine::Vector3 direction,
                                                                  float radius, float angle, Engine::Vector3 axis,
                                                                  float startOffset);

}  // namespace Gizmos

namespace GizmosUtils {

/// White and level.
void DrawCircle(const Engine::Ref<Engine::Transform>& center, float radius);
void DrawWireSemicircle(Engine::Vector3 origin, Engine::Vector3 direction, float radius, float angle,
                        Engine::Vector3 axis);

/// Blue on the listener's half and red on the trigger's.
void DrawTriggerListenerLine(Engine::Vector3 listenerPosition, Engine::Vector3 triggerPosition);

}  // namespace GizmosUtils

namespace GizmosImpls {

void DrawWireSemicircle(Engine::Vector3 origin, Engine::Vector3 direction, float radius, float angle,
                        Engine::Vector3 axis, float startOffset = 0.0f);
void DrawLine(const std::vector<Engine::Vector3>& points);
/// Casts the ray as a physics query would and draws it: green where it is clear, red from what it hits on. The
/// direction need not be of unit length.
void DrawRaycast(Engine::Vector3 origin, Engine::Vector3 direction, float maxDistance, Engine::LayerMask layers,
                 Engine::Triggers triggers = Engine::Triggers::Ignore);

}  // namespace GizmosImpls

namespace DebugDrawImpls {

/// White, for one frame.
void DrawWireSemicircle(Engine::Vector3 origin, Engine::Vector3 direction, float radius, float angle,
                        Engine::Vector3 axis, float startOffset = 0.0f);

/// Four lines along its side.
void DrawCylinder(Engine::Vector3 start, Engine::Vector3 end, float radius, Engine::Color color, float durationSec);

}  // namespace DebugDrawImpls

/// Marks its object among the debug lines.
class DrawGizmo : public Engine::Component {
public:
    enum class GizmoShape { Cube, Sphere };

    static void Describe(Engine::Fields<DrawGizmo>& fields);

    Engine::Color color;
    GizmoShape shape = GizmoShape::Cube;
    float size = 1.0f;  ///< m, a cube's edge or a sphere's radius
    bool draw = true;

private:
    void OnLateFrame() override;
};
ENUM_NAMES(DrawGizmo::GizmoShape, Cube, Sphere);

}  // namespace GameCore
