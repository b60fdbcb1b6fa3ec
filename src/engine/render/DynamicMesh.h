#pragma once

#include <memory>
#include <span>

#include "engine/render/Renderer.h"

namespace Engine {

class Model;

/// How a mesh that code builds is shaded; shared by the renderers that name it (content/configs/materials/).
class Material : public DataAsset {
public:
    static void Describe(Fields<Material>& fields);

    float glow = 1.0f;        ///< 1 ignores the light
    bool additive = false;    ///< adds its light to what is behind it
    bool doubleSided = true;  ///< seen from behind as well
};

/// Draws triangles that code hands it, in its object's space, in its `color` (an alpha below 1 makes it translucent)
/// and by its material; without a material it draws nothing. It casts no shadow.
class DynamicMesh : public Renderer {
public:
    static void Describe(Fields<DynamicMesh>& fields);

    /// Three indices a triangle, clockwise seen from the side that shows. Replaces what it had.
    void SetGeometry(std::span<const Vector3> positions, std::span<const int> triangles);
    int TriangleCount() const;
    /// In its object's space; empty without triangles.
    Bounds LocalBounds() const;

    Ref<Material> GetMaterial() const { return _material; }
    void SetMaterial(const Ref<Material>& material) { _material = material; }

    void Submit(DrawQueue& queue) const override;

private:
    Ref<Material> _material;
    std::shared_ptr<Model> _model;
};

}  // namespace Engine
