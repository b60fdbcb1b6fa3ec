#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace Engine {

class HeightField;
class Landscape;
class RailBed;

/// Draws a landscape. It lies where its plan says, whatever the pose of its object.
class Terrain : public Renderer {
public:
    static void Describe(Fields<Terrain>& fields);

    /// The terrain of the loaded scenes, even while they are still being activated; none if they have none.
    static Ref<Terrain> Current();

    const HeightField& Heights() const;
    /// The same, kept as long as it is held, even past the terrain.
    std::shared_ptr<const HeightField> SharedHeights() const;
    /// Lower ground is flooded.
    std::optional<float> WaterLevel() const;
    /// These ignore the point's own height.
    float HeightAt(Vector3 point) const;
    Vector3 NormalAt(Vector3 point) const;

    /// The painted layer under a point: "grass", "earth", "rock", "water", or what a road or patch names.
    const std::string& LayerAt(Vector3 point) const;
    /// Layers have sharp edges, so this is 1 for the one that is there and 0 for the others.
    float LayerWeight(Vector3 point, std::string_view layer) const { return LayerAt(point) == layer ? 1.0f : 0.0f; }

    /// The railway of the landscape that has that name; none without one.
    const RailBed* Railway(std::string_view name) const;

    void Submit(DrawQueue& queue) const override;

    float detailDistance = 300.0f;        ///< m, up to which ruts and furrows are drawn: the base map lies beyond
    float detailObjectDistance = 400.0f;  ///< m, up to which small scenery (tufts, flowers, stones) is drawn
    bool drawHeightmap = true;            ///< the ground and the water
    bool drawTreesAndFoliage = true;      ///< all scenery

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<const Landscape> _landscape;
};

/// Stands its object on the terrain when it is created: the authored height counts from the ground.
class OnGround : public Component {
public:
    static void Describe(Fields<OnGround>& fields);

protected:
    void OnCreated() override;

private:
    void Stand(Transform& transform, const Terrain& terrain) const;

    bool _children = false;  ///< stands each child instead, such as the points of a pathway
    bool _tilt = false;      ///< also leans it with the slope
};

}  // namespace Engine
