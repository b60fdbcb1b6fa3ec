#pragma once

#include "battle/cannon/gun/CannonPosition.h"

namespace GameCore {

class PvpCannon;

/// A firing position of a match: a place that one side's gun at a time can take.
class PvpCannonPosition : public CannonPosition<PvpCannonPosition, PvpCannon> {};

}  // namespace GameCore
