#pragma once

#include "engine/routine/Routine.h"

namespace GameCore::Tutorial {

/// The spoken form of the intro: the commander explains the stick, the sight and the fire button in turn while the
/// dimming overlay uncovers each, with the battle stopped. Nothing, once the intro has been finished.
Engine::Routine ShowIntroTutorial();

}  // namespace GameCore::Tutorial
