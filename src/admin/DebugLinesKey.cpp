#include "engine/System.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "game/flow/GameManager.h"

namespace GameCore {
namespace {

/// G switches the debug lines of the running game on and off, outside production.
void SwitchDebugLinesByKey() {
    if (!Engine::Input::WasPressed(Engine::Key::G) || GameManager::IsProduction()) return;
    Engine::DebugDraw::SetEnabled(!Engine::DebugDraw::IsEnabled());
}

REGISTER_SYSTEM(Engine::Phase::Input, SwitchDebugLinesByKey);

}  // namespace
}  // namespace GameCore
