#pragma once

#include <optional>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/scene/Component.h"

namespace Engine {
class LodGroup;
}

namespace GameCore::Admin {

/// Forces the level of detail of every group in the scene, for testers: keys 1, 2 and 3 of the main row choose the
/// automatic choice, the original models or their first simpler level. The mode is kept in the preferences.
class AdminLODController : public Engine::Component {
public:
    enum class LODMode { Auto = -1, ForceOriginal = 0, ForceLOD = 1 };

    static LODMode CurrentLODMode();
    /// Saves and tells every controller; does nothing when unchanged.
    static void SetCurrentLODMode(LODMode mode);

    static inline Engine::Static<Engine::Event<LODMode>> LODModeChangedEvent;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Apply(LODMode mode);

    /// Of the loaded scenes, inactive ones too, found once.
    std::vector<Engine::Ref<Engine::LodGroup>> _lodGroupsOnScene;
    bool _searched = false;
};

ENUM_NAMES(AdminLODController::LODMode, Auto, ForceOriginal, ForceLOD);

}  // namespace GameCore::Admin
