/*
 * Builds the ground from a plan, named or written in place, and tells which layer lies at a place.
 * Shape and cover are made at once, the models only when first asked for.
 */
#include "engine/render/terrain/Landscape.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/render/terrain/LandscapeModeller.h"

namespace Engine {

namespace {

const std::string Grass = "grass";
const std::string Earth = "earth";
const std::string Rock = "rock";
const std::string Water = "water";

constexpr float RockNormalY = 0.84f;  ///< grass holds on slopes up to about 33 degrees
constexpr float ShoreHeight = 0.6f;   ///< m above the water

// Builds the whole landscape and drops it, so the errors of building are found as well as those of
// reading.
void CheckLandscape(const std::string& name) { Landscape::FromContent(ContentNode().WithText(name)); }

REGISTER_CONTENT("landscapes", ".yaml", CheckLandscape);

}  // namespace

std::shared_ptr<const Landscape> Landscape::FromContent(const ContentNode& node) {
    const ContentNode written =
        node.IsScalar() ? Content::ReadYaml(Content::Resolve(node, "landscapes", ".yaml")) : node;
    auto plan = written.As<TerrainPlan>();
    if (plan.cell <= 0.0f) written.Fail("the cell must be above zero");
    if (!plan.rivers.empty() && !plan.waterLevel) written.Fail("a river needs a waterLevel");
    try {
        return std::make_shared<Landscape>(std::move(plan));
    } catch (const std::invalid_argument& error) {
        written.Fail(error.what());
    }
}

// Members are built in the order the class declares them: `heights` samples `relief`, and `cover`
// takes its rail beds, so `relief` has to stay ahead of both.
Landscape::Landscape(TerrainPlan written)
    : plan(std::move(written)),
      relief(plan),
      heights(Rect::FromMinMax(plan.center - plan.size / 2.0f, plan.center + plan.size / 2.0f), plan.cell,
              [this](Vector2 place) { return relief.HeightAt(place); }),
      cover(plan, relief.RailBeds()) {}

// The order decides: water hides a road below it, and a road hides the shore. With water at 2 m,
// uncovered ground is earth up to 2.6 m. The reference lasts as long as the landscape.
const std::string& Landscape::LayerAt(Vector2 place) const {
    const float height = heights.HeightAt(place);
    if (height < plan.waterLevel.value_or(-Infinity)) return Water;
    if (const GroundCover::Shape* shape = cover.ShapeAt(place)) return shape->layer;
    if (height < ShoreLevel()) return Earth;
    return IsRocky(heights.NormalAt(place)) ? Rock : Grass;
}

bool Landscape::IsRocky(Vector3 normal) { return normal.y < RockNormalY; }

float Landscape::ShoreLevel() const { return plan.waterLevel.value_or(-Infinity) + ShoreHeight; }

const Landscape::Models& Landscape::GetModels() const {
    if (!_models) _models = LandscapeModeller(*this).Build();
    return *_models;
}

}  // namespace Engine
