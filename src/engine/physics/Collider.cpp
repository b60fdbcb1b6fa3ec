#include "engine/physics/Collider.h"

#include "engine/content/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Fixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/models/Model.h"
#include "engine/render/terrain/Terrain.h"

namespace Engine {

using Simulation::Shape;

REGISTER_TYPE(Collider, Component);
REGISTER_TYPE(BoxCollider, Collider);
REGISTER_TYPE(SphereCollider, Collider);
REGISTER_TYPE(CapsuleCollider, Collider);
REGISTER_TYPE(MeshCollider, Collider);
REGISTER_TYPE(TerrainCollider, Collider);

void Collider::Describe(Fields<Collider>& fields) {
    fields.Add("trigger", &Collider::_trigger).Add("material", &Collider::_material);
}

Collider::Collider() : _fixture(std::make_unique<Simulation::Fixture>(*this)) {}

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    _trigger = trigger;
    _fixture->MarkChanged();
}

std::string Collider::MaterialAt(Vector3) const {
    const Ref<Mesh> mesh = Get<Mesh>();
    return _material.empty() && mesh ? mesh->MaterialName() : _material;
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    if (Rigidbody* known = _fixture->KnownRigidbody()) return known;
    for (const Ref<Rigidbody>& above : GetAllInParents<Rigidbody>()) {
        if (above->IsEnabled()) return above;
    }
    return nullptr;
}

Bounds Collider::GetBounds() const {
    const Shape* shape = _fixture->CurrentShape();
    return _fixture->ShownPose().ToWorld(shape ? shape->LocalBounds() : Bounds{});
}

bool Collider::IsConvex() const {
    const Shape* shape = _fixture->CurrentShape();
    return shape && shape->Convex();
}

std::vector<Vector3> Collider::Triangles(const Bounds& region) const {
    std::vector<Vector3> corners;
    const Simulation::Pose pose = _fixture->ShownPose();
    if (const Shape* shape = _fixture->CurrentShape()) {
        shape->AppendTriangles(pose.ToLocal(Simulation::Pose{}).ToWorld(region), corners);
    }
    for (Vector3& corner : corners) corner = pose.ToWorld(corner);
    return corners;
}

void Collider::OnEnabled() { _fixture->Enable(); }

void Collider::OnDisabled() { _fixture->Disable(); }

void Collider::OnParentChanged() { _fixture->Detach(); }

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Add("size", &BoxCollider::_size).Add("center", &BoxCollider::_center);
}

std::unique_ptr<Shape> BoxCollider::MakeShape(Vector3 scale) const {
    return Simulation::MakeBox(glm::abs(_size * scale));
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Add("radius", &SphereCollider::_radius).Add("center", &SphereCollider::_center);
}

std::unique_ptr<Shape> SphereCollider::MakeShape(Vector3 scale) const {
    scale = glm::abs(scale);
    return Simulation::MakeSphere(_radius * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Add("radius", &CapsuleCollider::_radius)
        .Add("height", &CapsuleCollider::_height)
        .Add("center", &CapsuleCollider::_center)
        .Add("axis", &CapsuleCollider::_axis);
}

std::unique_ptr<Shape> CapsuleCollider::MakeShape(Vector3 scale) const {
    const Vector3 upright = glm::abs(Inverse(ShapeRotation()) * scale);
    return Simulation::MakeCapsule(_radius * std::max(upright.x, upright.z), _height * upright.y);
}

Quaternion CapsuleCollider::ShapeRotation() const {
    return Euler(_axis == Axis::Z ? 90.0f : 0.0f, 0.0f, _axis == Axis::X ? 90.0f : 0.0f);
}

void MeshCollider::Describe(Fields<MeshCollider>& fields) {
    fields.Add("model", &MeshCollider::_model).Add("convex", &MeshCollider::_convex);
}

std::unique_ptr<Shape> MeshCollider::MakeShape(Vector3 scale) const {
    const Ref<Mesh> mesh = Get<Mesh>();
    const std::shared_ptr<const Model> model = _model || !mesh ? _model : mesh->GetModel();
    if (!model || model->indices.empty()) return nullptr;

    std::vector<Vector3> corners;
    for (std::uint32_t index : model->indices) corners.push_back(model->vertices[index].position * scale);
    if (_convex.value_or(static_cast<bool>(AttachedRigidbody()))) return Simulation::MakeHull(corners);

    const bool isMirrored = scale.x * scale.y * scale.z < 0.0f;
    if (isMirrored) std::ranges::reverse(corners);
    return Simulation::MakeTriangleMesh(corners);
}

std::string TerrainCollider::MaterialAt(Vector3 point) const {
    const Ref<Terrain> terrain = Get<Terrain>();
    return terrain ? terrain->LayerAt(point) : std::string();
}

std::unique_ptr<Shape> TerrainCollider::MakeShape(Vector3) const {
    const Ref<Terrain> terrain = Get<Terrain>();
    return terrain ? Simulation::MakeGround(terrain->SharedHeights()) : nullptr;
}

}  // namespace Engine
