/*
 * Looks up one stat on an upgrade; a mismatch returns 0, which a caller cannot tell from a stored
 * 0.
 */
#include "meta/upgrades/UpgradeKinds.h"

#include "engine/core/Log.h"

namespace GameCore {

float BaseUpgrade::GetParameterValue(ParameterType type) const {
    if (type == _parameter) return _value;
    Engine::Log::Error("ParameterType: {0} is not implemented in Upgrade: {1}", type, _type);
    return 0;
}

}  // namespace GameCore
