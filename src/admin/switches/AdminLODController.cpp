/*
 * Keeps one level-of-detail mode for the whole run, backed by the preferences, and pushes it onto
 * the scene's groups. Key presses and other callers go through SetCurrentLODMode(), which saves
 * the mode and raises an event; each controller answers by applying it to the groups it found.
 */
#include "admin/switches/AdminLODController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/profile/SavedRecord.h"

namespace GameCore::Admin {

REGISTER_TYPE(AdminLODController, Engine::Component);

namespace {

constexpr std::string_view PrefsKey = "AdminLODMode";

Engine::Static<std::optional<AdminLODController::LODMode>> _lodMode;

}  // namespace

AdminLODController::LODMode AdminLODController::CurrentLODMode() {
    // A missing choice falls back to Auto, and the result is kept, so the preferences are read at
    // most once.
    if (!_lodMode->has_value()) *_lodMode = SavedRecord::ReadChoice<LODMode>(PrefsKey).value_or(LODMode::Auto);
    return **_lodMode;
}

void AdminLODController::SetCurrentLODMode(LODMode mode) {
    if (_lodMode->has_value() && **_lodMode == mode) return;
    *_lodMode = mode;
    Engine::Preferences::SetInt(PrefsKey, static_cast<int>(mode));
    Engine::Preferences::Commit();
    Engine::Log::Info("Admin LOD mode changed to {0}", mode);
    LODModeChangedEvent->Raise(mode);
}

void AdminLODController::OnCreated() {
    LODModeChangedEvent->Subscribe(this, &AdminLODController::Apply);
    // The event only reports changes, so a new controller has to apply the mode already in force
    // itself.
    Apply(CurrentLODMode());
}

void AdminLODController::OnFrame() {
    // The keys are the testers' alone.
    if (GameManager::IsProduction()) return;
    using Engine::Input::WasPressed;
    // With several keys pressed in one frame the lowest digit wins.
    if (WasPressed(Engine::Key::Digit1)) {
        SetCurrentLODMode(LODMode::Auto);
    } else if (WasPressed(Engine::Key::Digit2)) {
        SetCurrentLODMode(LODMode::ForceOriginal);
    } else if (WasPressed(Engine::Key::Digit3)) {
        SetCurrentLODMode(LODMode::ForceLOD);
    }
}

void AdminLODController::OnDestroyed() { LODModeChangedEvent->Unsubscribe(this, &AdminLODController::Apply); }

void AdminLODController::Apply(LODMode mode) {
    // The exchange returns the old flag, so the search runs on the first call only, even if it
    // finds no groups.
    if (!std::exchange(_searched, true))
        _lodGroupsOnScene = Engine::Scenes::FindAll<Engine::LodGroup>(Engine::Inactive::Include);
    for (const Engine::Ref<Engine::LodGroup>& group : _lodGroupsOnScene) {
        // The enum's values are the levels themselves: -1 for Auto, 0 for the original, 1 for the
        // simpler one. Groups destroyed since the search are skipped.
        if (group) group->ForceLevel(static_cast<int>(mode));
    }
}

}  // namespace GameCore::Admin
