#pragma once

#include <cstdint>

#include "game/campaign/MissionKey.h"

namespace GameCore {

/// The start of the loading screen after a mission, which the time service keeps until the lobby reports its length.
struct LoadingTimeEventData {
    LoadingTimeEventData(int64_t timeToRemember, GameCore::MissionKey missionKey)
        : TimeToRemember(timeToRemember), MissionKey(missionKey) {}

    const int64_t TimeToRemember;           ///< s from 1970 to the local date and time
    const GameCore::MissionKey MissionKey;  ///< the mission being left
};

}  // namespace GameCore
