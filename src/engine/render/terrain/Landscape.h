#pragma once

#include <memory>

#include "engine/render/models/Model.h"
#include "engine/render/terrain/GroundCover.h"
#include "engine/render/terrain/HeightField.h"
#include "engine/render/terrain/Relief.h"

namespace Engine {

class ContentNode;

/// The ground that a plan describes: its shape, what covers it, and its models.
class Landscape {
public:
    /// A band of ground. Its model is made of sections side by side, so those in view can be drawn in one call, and
    /// each section of a few blocks, its pieces, so that those of a section near the camera out of view are left out.
    struct Strip {
        Model model;
        std::vector<Bounds> sections;
        std::vector<uint32_t> sectionEnds;  ///< of each section, the number of the piece after its last
        std::vector<Bounds> blocks;         ///< of each piece
    };

    struct Models {
        std::vector<Strip> ground;
        /// For each strip of `ground`, the same sections with those of gentle relief in fewer faces, or none where it
        /// has no such section. A section of either form meets a neighbour of either form without a crack.
        std::vector<std::optional<Strip>> coarseGround;
        Model water;
        Model railways;
    };

    /// A plan written in place, or the name of one in content/landscapes.
    static std::shared_ptr<const Landscape> FromContent(const ContentNode& node);

    explicit Landscape(TerrainPlan plan);
    Landscape(const Landscape&) = delete;

    /// What the ground is made of there: "grass", "rock", "earth", "water", "railway", or the layer of a road or patch.
    const std::string& LayerAt(Vector2 place) const;
    static bool IsRocky(Vector3 normal);
    /// The height up to which the ground is bare beside the water; minus infinity without water.
    float ShoreLevel() const;

    /// Made when first asked for.
    const Models& GetModels() const;

    const TerrainPlan plan;
    const Relief relief;
    const HeightField heights;
    const GroundCover cover;

private:
    mutable std::optional<Models> _models;
};

}  // namespace Engine
