#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/terrain/RailBed.h"

namespace Engine {

/// The roads and patches of a plan, as outlines on the map.
class GroundCover {
public:
    struct Corner {
        Vector2 place;
        float stripe = 0.0f;  ///< as in a model's vertex
    };

    struct Shape {
        std::vector<Corner> outline;  ///< clockwise from above
        Rect extent;
        Color color;
        std::string layer;
        float stripeDepth = 0.0f;
        int feature = 0;  ///< the pieces of one road share it
        int level = 1;    ///< above that of every earlier feature that it overlaps
    };

    GroundCover(const TerrainPlan& plan, const std::vector<RailBed>& railBeds);

    /// Later ones lie on earlier ones.
    const std::vector<Shape>& Shapes() const { return _shapes; }
    /// The topmost there, or none.
    const Shape* ShapeAt(Vector2 place) const;

private:
    void AddPatch(const TerrainPlan::Patch& patch, int feature);
    void AddRoad(const TerrainPlan::Road& road, int feature);
    void AddRailBed(const RailBed& bed, int feature);
    void Add(Shape shape);

    std::vector<Shape> _shapes;
};

}  // namespace Engine
