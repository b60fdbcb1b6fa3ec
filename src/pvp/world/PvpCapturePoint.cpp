/*
 * Registers a scene component that carries capture settings and progress as named fields and has
 * no behaviour of its own.
 */
#include "pvp/world/PvpCapturePoint.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpCapturePoint, Component);

void PvpCapturePoint::Describe(Fields<PvpCapturePoint>& fields) {
    fields.Add("captureTimeSec", &PvpCapturePoint::_captureTimeSec)
        .Add("loseSpeedPercentPerSec", &PvpCapturePoint::_loseSpeedPercentPerSec)
        .Add("currentProgressOwnerTeam", &PvpCapturePoint::_currentProgressOwnerTeam)
        .Add("currentProgress", &PvpCapturePoint::_currentProgress);
}

}  // namespace GameCore
