#pragma once

#include "toolkit/states/StateMachineRoutine.h"

namespace GameCore {

/// Entered when the game starts in a scene that is not one of its first: it puts the gun at the mission's cannon point,
/// so that a mission scene can be tried on its own. Nothing else of a mission runs.
class State_TestScene : public DunmarTools::SMRoutineState {
public:
    Engine::Routine Enter() override;
};

}  // namespace GameCore
