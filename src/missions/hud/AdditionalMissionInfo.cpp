/*
 * Registers the component and exposes its one field as "text", so content can replace the default.
 */
#include "missions/hud/AdditionalMissionInfo.h"

#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(AdditionalMissionInfo, Engine::Component);

void AdditionalMissionInfo::Describe(Engine::Fields<AdditionalMissionInfo>& fields) {
    fields.Add("text", &AdditionalMissionInfo::text);
}

}  // namespace GameCore
