/*
 * Loads a mission's own sounds and checks on start that a Mission is beside it; a sound without a
 * clip counts as not overridden.
 */
#include "missions/MissionOverrideAudio.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "missions/Mission.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(MissionOverrideAudio, Component);

void MissionOverrideAudio::Describe(Fields<MissionOverrideAudio>& fields) {
    fields.Add("overrideMusic", &MissionOverrideAudio::_overrideMusic)
        .Add("overrideVictorySound", &MissionOverrideAudio::_overrideVictorySound)
        .Add("overrideDefeatSound", &MissionOverrideAudio::_overrideDefeatSound);
}

void MissionOverrideAudio::OnStarted() {
    // The message says that this component must be next to a Mission component.
    if (!Get<Mission>()) Log::Error("MissionOverrideAudio должен находиться рядом с компонентом Mission!");
}

}  // namespace GameCore
