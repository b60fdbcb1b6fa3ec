#pragma once

#include "engine/render/models/ModelBuilder.h"
#include "engine/render/terrain/RailBed.h"

namespace Engine {

/// Draws the railways of a landscape: ballast, sleepers and rails in the open, boards at level crossings, and a portal
/// where the line goes into a hill.
class RailwayModeller {
public:
    /// `cell` is the landscape's: a portal stands that far out of the hill, so that it hides the step in the ground.
    RailwayModeller(const std::vector<RailBed>& beds, float cell) : _beds(beds), _cell(cell) {}

    Model Build();

private:
    void AddStretch(const RailBed& bed, RailBed::Stretch stretch);
    void AddBallast(const RailBed& bed, float from, float to);
    void AddSleeper(const RailBed& bed, float distance);
    void AddRails(const RailBed& bed, float from, float to);
    void AddCrossing(const RailBed& bed, const RailBed::Crossing& crossing);
    void AddPortal(const RailBed& bed, float distance, bool facingAlong);

    /// A point of the bed: `across` m to the right of its middle, `up` m over its ground.
    static Vector3 At(const RailBed& bed, float distance, float across, float up);
    /// Winds the corners so that the face looks towards `outward`.
    void AddFace(std::vector<Vector3> corners, Vector3 outward, Color color);

    const std::vector<RailBed>& _beds;
    float _cell;
    ModelBuilder _builder;
};

}  // namespace Engine
