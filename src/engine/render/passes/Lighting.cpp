/*
 * Chooses the lamps that matter to one view and hands them to shaders along with the sun, sky and
 * fog. The choice is made once, on construction, and packed into three parallel lists in which one
 * index means one lamp. The other methods read those lists, so a light changed later has no effect
 * here, while the sky is read afresh at each Apply.
 */
#include "engine/render/passes/Lighting.h"

#include "engine/render/Environment.h"
#include "engine/render/Roster.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

namespace {

// Together these leave level ground in the afternoon sun about its palette colour.
constexpr float SunPower = 1.2f;
constexpr float SkyPower = 0.58f;
constexpr float GroundPower = 1.9f;

// Below any cosine, so no direction lies outside the cone.
constexpr float BareBulb = -2.0f;

Vector3 Linear(Color color) { return color.Rgb() * color.Rgb(); }

}  // namespace

Lighting::Lighting(const View& view, const Sky& sky, float time) : _view(view), _sky(sky), _time(time) {
    const auto position = [](const Light* light) { return light->GetTransform()->Position(); };
    std::vector<Light*> lights = Roster<Light>::All();
    std::erase_if(lights, [&](const Light* light) {
        // The box is twice the range wide, so it encloses the lamp's whole reach.
        return light->intensity <= 0.0f || !view.frustum.Touches({position(light), One * light->range * 2.0f});
    });
    // Nearest first, so the cut below drops the farthest; equally distant lamps keep the roster's
    // order.
    std::ranges::stable_sort(lights, {}, [&](const Light* light) { return Distance(position(light), view.position); });
    lights.resize(std::min<size_t>(lights.size(), MaxLamps));

    for (const Light* light : lights) {
        // A 90 degree spot gives the cosine of 45, about 0.71.
        const float edge = light->spotAngle < 360.0f ? std::cos(light->spotAngle * DegToRad / 2.0f) : BareBulb;
        _lampPlaces.emplace_back(position(light), light->range);
        _lampColors.emplace_back(Linear(light->color) * light->intensity, 0.0f);
        _lampCones.emplace_back(light->GetTransform()->Forward(), edge);
    }
}

void Lighting::Apply(const Gl::Program& program) const {
    program.Set("viewProjection", _view.drawnProjection);
    program.Set("eye", _view.position);
    program.Set("time", _time);
    program.Set("towardsSun", _sky.TowardsSun());
    program.Set("sunLight", Linear(_sky.sun) * SunPower * _sky.sunStrength);
    program.Set("skyLight", Linear(_sky.skyLight) * SkyPower * _sky.ambientStrength);
    program.Set("groundLight", Linear(_sky.groundLight) * GroundPower * _sky.ambientStrength);
    // Unlike the lights above, these two are passed without squaring.
    program.Set("zenith", _sky.zenith.Rgb());
    program.Set("horizon", _sky.horizon.Rgb());
    // A fog that never thickens leaves every colour clear.
    const float depth = std::max(std::min(_sky.fogEnd, _view.farClip) - _sky.fogStart, 1.0f) / Fog::Density();
    // With fog from 50 to 300, a far clip of 200 and density 1, this is 1/150.
    program.Set("fog", Vector2(_sky.fogStart, Fog::Enabled() ? 1.0f / depth : 0.0f));
    program.Set("lampCount", static_cast<int>(_lampPlaces.size()));
    program.Set("lampPlaces", _lampPlaces);
    program.Set("lampColors", _lampColors);
    program.Set("lampCones", _lampCones);
}

bool Lighting::HasLampNear(const Bounds& bounds) const {
    // A lamp inside the box is at distance 0; lamps dropped on construction are not considered.
    return std::ranges::any_of(_lampPlaces, [&](Vector4 lamp) {
        return Distance(bounds.ClosestPoint(Vector3(lamp)), Vector3(lamp)) < lamp.w;
    });
}

std::vector<Vector4> Lighting::Lamps() const {
    // Two lamps give six vectors: places at 0 and 1, colours at 2 and 3, cones at 4 and 5.
    std::vector<Vector4> lamps = _lampPlaces;
    lamps.insert(lamps.end(), _lampColors.begin(), _lampColors.end());
    lamps.insert(lamps.end(), _lampCones.begin(), _lampCones.end());
    return lamps;
}

}  // namespace Engine
