#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// A marker of a place to hold on the map; no rule of a match reads it.
class PvpCapturePoint : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpCapturePoint>& fields);

private:
    float _captureTimeSec = 0;          ///< s
    float _loseSpeedPercentPerSec = 0;  ///< %/s
    int _currentProgressOwnerTeam = 0;
    float _currentProgress = 0;
};

}  // namespace GameCore
