#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/render/Between.h"
#include "engine/scene/Component.h"

namespace Engine {

class Model;
class Route;

/// Many copies of a few models standing on the ground, only to be looked at: they have no objects and no colliders, and
/// must not move. Places are (x, z) in the space of the component's object.
class Scenery : public Component {
public:
    struct Copy {
        const Model* model = nullptr;
        Matrix4 matrix{1.0f};
        Color tint;
    };

    static void Describe(Fields<Scenery>& fields);

    /// The same every time. `share` thins out what can be thinned.
    virtual std::vector<Copy> Copies(float share) const = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    Vector2 ToWorld(Vector2 place) const;
    /// "grass" without a terrain.
    std::string LayerAt(Vector2 place) const;
    Vector3 GroundAt(Vector2 place) const;
    /// A random model and tint at a random scale, turned any way.
    Copy Plant(Vector2 place, RandomSource& random) const;

    std::vector<std::shared_ptr<const Model>> _models;
    Between _scale = 1.0f;
    float _vary = 0.0f;  ///< how far the tint differs from copy to copy
    int _seed = 0;
};

/// Strews models over areas: woods, bushes, rocks, tufts.
class Scatter : public Scenery {
public:
    /// A circle, or a rectangle if it has a size.
    struct Area {
        static void Describe(Fields<Area>& fields);

        Vector2 at;
        int count = 1;
        float radius = 0.0f;  ///< m
        float hole = 0.0f;    ///< m round the middle that stay empty
        Vector2 size;         ///< m
        float turn = 0.0f;    ///< degrees
    };

    static void Describe(Fields<Scatter>& fields);

    std::vector<Copy> Copies(float share) const override;

private:
    std::vector<Vector2> PlacesIn(const Area& area, RandomSource& random) const;

    std::vector<Area> _areas;
    std::vector<std::string> _on{"grass"};  ///< the terrain layers that they may stand on
    float _spacing = 0.0f;                  ///< m that they keep apart within an area
};

/// Sets models along lines, leaving a gap at roads and water: avenues, hedges, fences, poles.
class Row : public Scenery {
public:
    static void Describe(Fields<Row>& fields);

    std::vector<Copy> Copies(float share) const override;

private:
    void AddAlong(const Route& route, RandomSource& random, std::vector<Copy>& copies) const;

    std::vector<std::vector<Vector2>> _lines;
    float _every = 4.0f;   ///< m
    bool _joined = false;  ///< each model runs from z = 0 to z = `every`, and is stretched to meet the next
    bool _curved = false;  ///< bends through the points as a road does
    float _offset = 0.0f;  ///< m to the right of the line
    float _jitter = 0.0f;  ///< m
};

}  // namespace Engine
