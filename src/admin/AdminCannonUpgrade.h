#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "meta/upgrades/ParameterType.h"

namespace GameCore {

/// For testers: moves an upgrade of the gun selected in the hangar a level up or down at once, without paying.
class AdminCannonUpgrade {
public:
    /// Within level 1 and the part's highest.
    static void UpProgress(ParameterType parameterType) { UpdateProgress(parameterType, 1); }
    static void DownProgress(ParameterType parameterType) { UpdateProgress(parameterType, -1); }

    /// The part that improves the stat; throws for a stat that no part improves.
    static UpgradeType GetUpgradeType(ParameterType parameterType);

    /// Raised after a level has changed.
    static inline Engine::Static<Engine::Event<>> OnUpgrade;

private:
    static void UpdateProgress(ParameterType parameterType, int delta);
};

}  // namespace GameCore
