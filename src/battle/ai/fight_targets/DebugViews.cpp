/*
 * Draws fields of view as cone meshes cut short by obstacles, for debugging. The projector
 * rebuilds its mesh every frame: it lays out points on rings at full range, casts a ray to each,
 * pulls the blocked ones back to the hit and turns the result into local space. The detection view
 * keeps one projector for each distance band of a field-of-view feature, copies its settings into
 * it each frame and colours it by whether the observed target is detected. The cones exist only
 * while debug lines are on.
 */
#include "battle/ai/fight_targets/DebugViews.h"

#include "engine/content/Fields.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DynamicMesh.h"
#include "toolkit/debug/Gizmos.h"

using namespace Engine;

namespace Template::FightTargets {
namespace {

constexpr float LeastRayLength = 0.00001f;  ///< m

}  // namespace

REGISTER_TYPE(FovConeProjector, Engine::Component);

void FovConeProjector::Describe(Fields<FovConeProjector>& fields) {
    fields.Add("BaseSegments", &FovConeProjector::BaseSegments)
        .Add("BaseCircles", &FovConeProjector::BaseCircles)
        .Add("Range", &FovConeProjector::Range)
        .Add("Fov", &FovConeProjector::Fov)
        .Add("material", &FovConeProjector::_material)
        .Add("drawGizmos", &FovConeProjector::_drawGizmos)
        .Add("ObstaclesLayerMask", &FovConeProjector::ObstaclesLayerMask);
}

// Applies the material even if `SetMaterial` was called before the mesh existed.
void FovConeProjector::OnCreated() {
    _meshRenderer = GetObject()->GetOrAdd<DynamicMesh>();
    _meshRenderer->SetMaterial(_material);
}

void FovConeProjector::SetMaterial(const Ref<Engine::Material>& material) {
    _material = material;
    if (_meshRenderer) _meshRenderer->SetMaterial(material);
}

void FovConeProjector::OnLateFrame() { BuildCone(); }

// Vertex 0 is the apex, vertex 1 the centre of the base, and the ring points follow. The apex
// needs no ray, so ray n belongs to vertex n + 1. With 8 segments and 3 circles there are 24 ring
// points, 26 vertices, 25 rays and 144 indices, which make 48 triangles.
void FovConeProjector::ResizeBuffers() {
    const size_t points = static_cast<size_t>(std::max(0, BaseSegments * BaseCircles));
    const auto fit = [](auto& buffer, size_t size) {
        // Buffers are reallocated only when the segment or circle count changes; otherwise the old
        // contents are overwritten in place.
        if (buffer.size() != size) buffer.assign(size, {});
    };
    fit(_vertices, points + 2);
    fit(_raycastCommands, points + 1);
    fit(_raycastResults, points + 1);
    fit(_triangles, points * 6);
}

// The points stay in world space until the rays are cast, and become local only in the collecting
// step.
void FovConeProjector::BuildCone() {
    ResizeBuffers();
    const auto transform = GetTransform();
    const Vector3 position = transform->Position();
    const Vector3 forward = transform->Forward();
    _vertices[0] = position;
    _vertices[1] = position + forward * Range;
    _raycastCommands[0] = Ray(position, forward);

    const CalculateVerticesAndSetupRaycast setup{.Fov = Fov,
                                                 .Range = Range,
                                                 .ObstaclesLayerMask = ObstaclesLayerMask,
                                                 .BaseSegments = BaseSegments,
                                                 .BaseCircles = BaseCircles,
                                                 .Position = position,
                                                 .Right = transform->Right(),
                                                 .Forward = forward,
                                                 .Up = transform->Up(),
                                                 .Vertices = &_vertices,
                                                 .Triangles = &_triangles,
                                                 .RaycastCommands = &_raycastCommands};
    // With no segments this loop does not run, so the modulo by the segment count never meets a
    // zero.
    for (int segment = 0; segment < BaseSegments; ++segment) setup.Execute(segment);

    for (size_t ray = 0; ray < _raycastCommands.size(); ++ray) {
        const Ray& command = _raycastCommands[ray];
        // A zero direction marks a point too close to cast at; it gets no hit and stays where it
        // is.
        _raycastResults[ray] =
            Length(command.direction) > 0 ? Physics::Raycast(command, Range, ObstaclesLayerMask) : std::nullopt;
    }

    const CollectRaycastResults collect{.Vertices = &_vertices,
                                        .RaycastResults = &_raycastResults,
                                        .WorldToLocal = glm::inverse(transform->LocalToWorld())};
    for (int ray = 0; ray < static_cast<int>(_raycastResults.size()); ++ray) collect.Execute(ray);
    // The collecting step starts at vertex 1, so the apex still holds its world position. In local
    // space it is the origin.
    _vertices[0] = Vector3(0);

    if (_drawGizmos && DebugDraw::IsEnabled()) {
        // The vertices are local by now, while the lines are drawn in world space.
        const Matrix4 toWorld = transform->LocalToWorld();
        // Adding to `i` rather than subtracting from the unsigned size keeps an empty list from
        // wrapping round.
        for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
            const Vector3 a = MultiplyPoint(toWorld, _vertices[_triangles[i]]);
            const Vector3 b = MultiplyPoint(toWorld, _vertices[_triangles[i + 1]]);
            const Vector3 c = MultiplyPoint(toWorld, _vertices[_triangles[i + 2]]);
            DebugDraw::Line(a, b);
            DebugDraw::Line(b, c);
            DebugDraw::Line(c, a);
        }
    }
    if (_meshRenderer) _meshRenderer->SetGeometry(_vertices, _triangles);
}

// Fills one segment of the cone: a point and a ray on each ring, and the triangles between this
// segment and the next. It writes only its own entries and refers to the neighbour's points by
// index, so the order of the segments does not matter.
void FovConeProjector::CalculateVerticesAndSetupRaycast::Execute(int s) const {
    const int segments = BaseSegments;
    // The last segment joins the first: of 8 segments, number 7 has 0 as its neighbour.
    const int t = (s + 1) % segments;
    // A segment takes one side triangle, one triangle for each circle and a second for each circle
    // but the innermost, which is 6 indices per circle. With 3 circles, segment 3 fills indices 54
    // to 71.
    const int block = s * BaseCircles * 6;
    auto& triangles = *Triangles;
    const auto put = [&](int at, int a, int b, int c) {
        triangles[at] = a;
        triangles[at + 1] = b;
        triangles[at + 2] = c;
    };
    for (int i = 0; i < BaseCircles; ++i) {
        const float roll = 360.0f / static_cast<float>(segments) * static_cast<float>(s);
        // Ring 0 is the rim and the rings close in from there: a field of 60 degrees with 3
        // circles gives 30, 20 and 10 degrees. The axis itself is vertex 1.
        const float pitch = Fov / 2 - (Fov / 2) / static_cast<float>(BaseCircles) * static_cast<float>(i);
        const Vector3 direction = AngleAxis(roll, Forward) * (AngleAxis(pitch, Right) * Forward);
        const Vector3 point = Position + direction * Range;
        // With 8 segments, ring 1 of segment 3 is vertex 13, and its ray is number 12.
        const int vertex = segments * i + s + 2;
        (*Vertices)[vertex] = point;

        Ray command;
        command.origin = Position;
        const Vector3 toPoint = point - Position;
        // Normalising a vector of no length would divide by zero, as happens with a range of 0.
        command.direction = Length(toPoint) <= LeastRayLength ? Vector3(0) : Normalized(toPoint);
        (*RaycastCommands)[vertex - 1] = command;

        // The side of the cone, from the apex to the rim, is made once per segment.
        if (i == 0) put(block, s + 2, 0, t + 2);
        const bool last = i == BaseCircles - 1;
        // The innermost ring closes on the centre, vertex 1; the others reach for the next ring,
        // and the second triangle below completes the quad.
        put(block + i * 6 + 3, vertex, segments * i + t + 2, last ? 1 : segments * (i + 1) + s + 2);
        if (!last) {
            put(block + i * 6 + 6, segments * i + t + 2, segments * (i + 1) + t + 2, segments * (i + 1) + s + 2);
        }
    }
}

// Must run exactly once per ray and frame, since it turns the vertex from world to local space in
// place. With a range of 20 and a hit at 7 the vertex moves to the hit point; without a hit, or
// with one at distance 0, it keeps the full range.
void FovConeProjector::CollectRaycastResults::Execute(int ray) const {
    const auto& hit = (*RaycastResults)[ray];
    Vector3& vertex = (*Vertices)[ray + 1];
    const Vector3 point = hit && hit->distance > 0 ? hit->point : vertex;
    vertex = MultiplyPoint(WorldToLocal, point);
}

REGISTER_TYPE(FightTargetDetectionDebug, Engine::Component);

void FightTargetDetectionDebug::Describe(Fields<FightTargetDetectionDebug>& fields) {
    using Debug = FightTargetDetectionDebug;
    fields.Add("fovFeature", &Debug::_fovFeature)
        .Add("humanoidRaycast", &Debug::_humanoidRaycast)
        .Add("targetDetector", &Debug::_targetDetector)
        .Add("showIfTargetDetected", &Debug::_showIfTargetDetected)
        .Add("notDetectedColor", &Debug::_notDetectedColor)
        .Add("detectedColor", &Debug::_detectedColor)
        .Add("BaseSegments", &Debug::BaseSegments)
        .Add("BaseCircles", &Debug::BaseCircles)
        .Add("material", &Debug::_material);
}

// Remembers the first target found; while there is none, each call looks again.
TargetRef FightTargetDetectionDebug::ObservableFightTarget() {
    if (!_fightTarget && _showIfTargetDetected) _fightTarget = _showIfTargetDetected->Get<IFightTarget>();
    return _fightTarget;
}

std::vector<Ref<FovConeProjector>> FightTargetDetectionDebug::Cones() const {
    std::vector<Ref<FovConeProjector>> cones;
    for (const auto& [band, cone] : _projectors) cones.push_back(cone);
    return cones;
}

void FightTargetDetectionDebug::OnLateFrame() {
    // The cones are for developers: while the debug lines are off there are none.
    if (!DebugDraw::IsEnabled()) {
        DestroyCones();
        return;
    }
    SynchroniseCones();
    if (!_showIfTargetDetected) return;
    const TargetRef observed = ObservableFightTarget();
    // Without a target or a detector the cones take the colour for not detected.
    const bool detected = observed && _targetDetector && _targetDetector->IsDetected(observed);
    for (const auto& [band, cone] : _projectors) {
        if (cone && cone->MeshRenderer()) cone->MeshRenderer()->color = detected ? _detectedColor : _notDetectedColor;
    }
}

// First adds and updates a cone for each band, then removes the cones whose band is gone.
void FightTargetDetectionDebug::SynchroniseCones() {
    if (!_fovFeature) return;
    const auto& bands = _fovFeature->FovByDistance();
    for (const auto& band : bands) {
        auto entry = std::ranges::find(_projectors, band, [](const auto& pair) { return pair.first; });
        if (entry == _projectors.end()) {
            const auto source = _fovFeature->FovConeSource();
            const auto object = SceneObject::Create(fmt::format("Fov Debug Projector {}", band->Fov), source);
            // The projector casts from its own transform, so its object must add no offset or turn
            // of its own.
            object->GetTransform()->SetLocalPosition(Vector3(0));
            object->GetTransform()->SetLocalRotation(Identity);
            const auto cone = object->Add<FovConeProjector>();
            // Until it is coloured by detection, it shows as not seeing.
            if (cone->MeshRenderer()) cone->MeshRenderer()->color = _notDetectedColor;
            _projectors.emplace_back(band, cone);
            // Adding to the list may invalidate the iterator, so it is taken again.
            entry = std::prev(_projectors.end());
        }
        const auto& cone = entry->second;
        // Copied every frame, so that changes to a band or to these settings show without making
        // the cone anew.
        cone->BaseSegments = BaseSegments;
        cone->BaseCircles = BaseCircles;
        cone->Range = band->MaxDistance;
        cone->Fov = band->Fov;
        // Without the raycast feature the cone keeps the mask it has.
        if (_humanoidRaycast) cone->ObstaclesLayerMask = _humanoidRaycast->ObstaclesLayerMask();
        if (cone->Material() != _material) cone->SetMaterial(_material);
    }
    for (auto entry = _projectors.begin(); entry != _projectors.end();) {
        if (std::ranges::count(bands, entry->first) > 0) {
            ++entry;
            continue;
        }
        if (entry->second) Destroy(entry->second->GetObject());
        entry = _projectors.erase(entry);
    }
}

// The cones sit on objects of their own, so they must be destroyed explicitly.
void FightTargetDetectionDebug::OnDisabled() { DestroyCones(); }

void FightTargetDetectionDebug::DestroyCones() {
    for (const auto& [band, cone] : _projectors) {
        if (cone) Destroy(cone->GetObject());
    }
    // With the list empty, the next `SynchroniseCones` builds fresh cones.
    _projectors.clear();
}

}  // namespace Template::FightTargets
