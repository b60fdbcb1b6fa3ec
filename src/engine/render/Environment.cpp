/*
 * Reads skies from content and keeps track of the enabled environments and lights. A sky is laid
 * over the one it is said to be like, or else over the defaults. Components join a roster when
 * enabled and leave it when disabled, and the current environment is the latest one there. The
 * fog's settings sit apart from both, in one static state.
 */
#include "engine/render/Environment.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Static.h"
#include "engine/render/Roster.h"
#include "engine/render/models/Model.h"

namespace Engine {

REGISTER_TYPE(Environment, Component);
REGISTER_TYPE(Light, Component);
REGISTER_CONTENT("skies", ".yaml", [](const std::string& name) { Sky::FromContent(ContentNode().WithText(name)); });

namespace Fog {

namespace {

constexpr float MinimumFogDensity = 0.01f;

struct State {
    bool enabled = true;
    float density = 1.0f;
};

Static<State> state;

}  // namespace

bool Enabled() { return state->enabled; }

void SetEnabled(bool enabled) { state->enabled = enabled; }

float Density() { return state->density; }

// There is no upper bound: 0 becomes 0.01, while 5 stays 5.
void SetDensity(float density) { state->density = std::max(density, MinimumFogDensity); }

}  // namespace Fog

void Sky::Describe(Fields<Sky>& fields) {
    fields.Add("zenith", &Sky::zenith)
        .Add("horizon", &Sky::horizon)
        .Add("sun", &Sky::sun)
        .Add("skyLight", &Sky::skyLight)
        .Add("groundLight", &Sky::groundLight)
        .Add("sunStrength", &Sky::sunStrength)
        .Add("ambientStrength", &Sky::ambientStrength)
        .Add("sunElevation", &Sky::sunElevation)
        .Add("sunHeading", &Sky::sunHeading)
        .Add("fogStart", &Sky::fogStart)
        .Add("fogEnd", &Sky::fogEnd)
        .Add("cloudModels", &Sky::cloudModels)
        .Add("clouds", &Sky::clouds)
        .Add("cloudSize", &Sky::cloudSize)
        .Add("cloudLight", &Sky::cloudLight)
        .Add("cloudShade", &Sky::cloudShade)
        .Add("rain", &Sky::rain);
}

Sky Sky::FromContent(const ContentNode& node) {
    if (node.IsScalar()) return FromContent(Content::ReadYaml(Content::Resolve(node, "skies", ".yaml")));

    // The base is read first, so that the node's own fields replace only what they name. It may
    // itself be like another, so a chain must end in a sky without `like`.
    Sky sky = node["like"] ? FromContent(node["like"]) : Sky{};
    Linker linker;
    // `like` is taken out because it is not one of the fields that `Describe` lists.
    TypeOf<Sky>().Read(node.Without({"like"}), &sky, linker);
    return sky;
}

// With both angles 0 this is `Forward` itself; an elevation of 90 points straight up.
Vector3 Sky::TowardsSun() const { return Euler(-sunElevation, sunHeading, 0.0f) * Forward; }

void Environment::Describe(Fields<Environment>& fields) {
    fields.Add("sky", &Environment::sky).Add("skyRotation", &Environment::skyRotation);
}

Ref<Environment> Environment::Current() { return Roster<Environment>::Latest(); }

void Environment::OnEnabled() { Roster<Environment>::Join(this); }

void Environment::OnDisabled() { Roster<Environment>::Leave(this); }

void Light::Describe(Fields<Light>& fields) {
    fields.Add("color", &Light::color)
        .Add("intensity", &Light::intensity)
        .Add("range", &Light::range)
        .Add("spotAngle", &Light::spotAngle);
}

void Light::OnEnabled() { Roster<Light>::Join(this); }

void Light::OnDisabled() { Roster<Light>::Leave(this); }

}  // namespace Engine
