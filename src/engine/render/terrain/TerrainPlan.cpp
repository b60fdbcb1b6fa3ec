/*
 * Ties the names used in written landscapes to the members of the plan and its shapes. Each nested
 * shape describes itself, and the plan's own description then lists the vectors of those shapes
 * beside its plain values. The quoted names are what content is written against, so renaming one
 * breaks existing landscapes even though the code still compiles.
 */
#include "engine/render/terrain/TerrainPlan.h"

#include "engine/content/Fields.h"

namespace Engine {

// Only the place is required, because the initialisers give the rest: a hill with just "at" is 5 m
// high with a radius of 40 m.
void TerrainPlan::Hill::Describe(Fields<Hill>& fields) {
    fields.Required("at", &Hill::at).Add("radius", &Hill::radius).Add("height", &Hill::height);
}

void TerrainPlan::Flat::Describe(Fields<Flat>& fields) {
    // The height is optional, so leaving it out differs from writing 0, which asks for level
    // ground at height zero.
    fields.Required("at", &Flat::at)
        .Add("radius", &Flat::radius)
        .Add("size", &Flat::size)
        .Add("turn", &Flat::turn)
        .Add("blend", &Flat::blend)
        .Add("height", &Flat::height);
}

void TerrainPlan::River::Describe(Fields<River>& fields) {
    fields.Required("points", &River::points)
        .Add("width", &River::width)
        .Add("depth", &River::depth)
        .Add("bank", &River::bank);
}

void TerrainPlan::Road::Describe(Fields<Road>& fields) {
    fields.Required("points", &Road::points)
        .Add("width", &Road::width)
        .Add("color", &Road::color)
        .Add("layer", &Road::layer)
        .Add("ruts", &Road::ruts)
        .Add("ragged", &Road::ragged);
}

void TerrainPlan::Railway::Describe(Fields<Railway>& fields) {
    // The name is required because Terrain::Railway finds a railway by it.
    fields.Required("name", &Railway::name)
        .Required("points", &Railway::points)
        .Add("level", &Railway::level)
        .Add("width", &Railway::width)
        .Add("portalHeight", &Railway::portalHeight);
}

void TerrainPlan::Patch::Describe(Fields<Patch>& fields) {
    fields.Required("at", &Patch::at)
        .Add("size", &Patch::size)
        .Add("radius", &Patch::radius)
        .Add("turn", &Patch::turn)
        .Add("color", &Patch::color)
        .Add("layer", &Patch::layer)
        .Add("rows", &Patch::rows);
}

void TerrainPlan::Describe(Fields<TerrainPlan>& fields) {
    // Nothing here is required. With the initial center (0, 140) and size 444 by 444, the
    // battlefield spans x from -222 to 222 and z from -82 to 362, which is 74 cells of 6 m a side.
    fields.Add("center", &TerrainPlan::center)
        .Add("size", &TerrainPlan::size)
        .Add("cell", &TerrainPlan::cell)
        .Add("seed", &TerrainPlan::seed)
        .Add("roll", &TerrainPlan::roll)
        .Add("rollWidth", &TerrainPlan::rollWidth)
        .Add("bumps", &TerrainPlan::bumps)
        .Add("rim", &TerrainPlan::rim)
        .Add("waterLevel", &TerrainPlan::waterLevel)
        .Add("grass", &TerrainPlan::grass)
        .Add("darkGrass", &TerrainPlan::darkGrass)
        .Add("dryGrass", &TerrainPlan::dryGrass)
        .Add("forest", &TerrainPlan::forest)
        .Add("earth", &TerrainPlan::earth)
        .Add("rock", &TerrainPlan::rock)
        .Add("water", &TerrainPlan::water)
        .Add("hills", &TerrainPlan::hills)
        .Add("flats", &TerrainPlan::flats)
        .Add("rivers", &TerrainPlan::rivers)
        .Add("roads", &TerrainPlan::roads)
        .Add("railways", &TerrainPlan::railways)
        .Add("patches", &TerrainPlan::patches);
}

}  // namespace Engine
