#include "engine/navigation/NavigationSettings.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Static.h"

namespace Engine {

REGISTER_TYPE(NavigationSettings, DataAsset);

void AgentType::Describe(Fields<AgentType>& fields) {
    fields.Required("name", &AgentType::name)
        .Add("radius", &AgentType::radius)
        .Add("height", &AgentType::height)
        .Add("climb", &AgentType::climb)
        .Add("slope", &AgentType::slope)
        .Add("cell", &AgentType::cell);
}

void NavigationSettings::Describe(Fields<NavigationSettings>& fields) {
    // Without the agent types every unit's type reads as the first, which is not there: the first path asked for
    // threw on every frame, and the game ended as it closed.
    fields.Required("layers", &NavigationSettings::layers)
        .Required("agentTypes", &NavigationSettings::agentTypes)
        .Strict();
}

const NavigationSettings& NavigationSettings::Current() {
    static Static<Ref<NavigationSettings>> settings;
    if (!*settings) *settings = Resources::Load<NavigationSettings>("navigation");
    return **settings;
}

}  // namespace Engine
