#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

template <class T>
class Fields;

/// A landscape as it is written in content. Places are world (x, z), lengths metres and turns degrees.
struct TerrainPlan {
    struct Hill {
        static void Describe(Fields<Hill>& fields);

        Vector2 at;
        float radius = 40.0f;
        float height = 5.0f;  ///< below zero digs a hollow
    };

    /// Level ground: a circle, or a rectangle with a margin of `radius`.
    struct Flat {
        static void Describe(Fields<Flat>& fields);

        Vector2 at;
        float radius = 0.0f;
        Vector2 size;
        float turn = 0.0f;
        float blend = 15.0f;          ///< how far the slope round it reaches
        std::optional<float> height;  ///< by default that of the ground at its middle
    };

    struct River {
        static void Describe(Fields<River>& fields);

        std::vector<Vector2> points;
        float width = 18.0f;
        float depth = 2.0f;
        float bank = 22.0f;
    };

    struct Road {
        static void Describe(Fields<Road>& fields);

        std::vector<Vector2> points;
        float width = 5.5f;
        Color color = Color::FromHex(0xC4AC7C);
        std::string layer = "road";
        float ruts = 0.09f;    ///< how much darker the wheel tracks are
        float ragged = 0.35f;  ///< how far its edges wander
    };

    /// A railway on a level bed: banked up over low ground, cut through higher ground, and in a tunnel where the ground
    /// rises `portalHeight` above the bed. Roads that cross it rise to the rails.
    struct Railway {
        static void Describe(Fields<Railway>& fields);

        std::string name;
        std::vector<Vector2> points;
        std::optional<float> level;  ///< m, of the ground under the ballast; by default that at its middle
        float width = 4.4f;          ///< m of cinders either side of the ballast
        float portalHeight = 7.5f;   ///< m
    };

    /// A painted rectangle, or a ragged circle if it has a radius.
    struct Patch {
        static void Describe(Fields<Patch>& fields);

        Vector2 at;
        Vector2 size;
        float radius = 0.0f;
        float turn = 0.0f;
        Color color = Color::FromHex(0xB49A68);
        std::string layer = "earth";
        float rows = 0.0f;  ///< from furrow to furrow; 0 for none
    };

    static void Describe(Fields<TerrainPlan>& fields);

    Vector2 center{0.0f, 140.0f};  ///< of the battlefield, which is solid; the hills beyond it are only seen
    Vector2 size{444.0f, 444.0f};
    float cell = 6.0f;
    int seed = 0;
    float roll = 4.0f;  ///< height of the natural swell
    float rollWidth = 120.0f;
    float bumps = 0.45f;  ///< height of the unevenness from face to face
    float rim = 130.0f;   ///< height of the far hills
    std::optional<float> waterLevel;

    Color grass = Color::FromHex(0x7FA24A);
    Color darkGrass = Color::FromHex(0x6A8F3C);
    Color dryGrass = Color::FromHex(0x9FAE55);
    Color forest = Color::FromHex(0x456E3A);  ///< in patches on the far hills
    Color earth = Color::FromHex(0xB49A68);
    Color rock = Color::FromHex(0x8C8A84);
    Color water = Color::FromHex(0x4F8FB0);

    std::vector<Hill> hills;
    std::vector<Flat> flats;
    std::vector<River> rivers;
    std::vector<Road> roads;
    std::vector<Railway> railways;
    std::vector<Patch> patches;
};

}  // namespace Engine
