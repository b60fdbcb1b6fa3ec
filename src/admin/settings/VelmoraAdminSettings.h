#pragma once

#include <array>

#include "admin/settings/AdminSettingsBase.h"

namespace Engine {
class Camera;
class Label;
}  // namespace Engine

namespace GameCore {
class BattleAudioController;
class PlayerUnitDamageEffects;
}  // namespace GameCore

namespace Velmora {

/// The battle page of the testers' settings: the profiler, the camera's drawing, the units, quality and battle audio.
class VelmoraAdminSettings : public Template::AdminSettings::AdminSettingsBase {
public:
    static void Describe(Engine::Fields<VelmoraAdminSettings>& fields);

    /// Steps the units' scale through 1.25, 1.5, 1.75, 2, 0.5, 0.75 and back to 1.
    void OnNextUnitScalePressed();
    /// Scales every unit under the mission's "Units" from the scale it has now; a scale of 0 or less is refused.
    void ApplyUnitScale(float newUnitScale);

protected:
    std::vector<Template::AdminSettings::PropertyActionsPtr> GetAdminSettings() override;

private:
    std::vector<Template::AdminSettings::PropertyActionsPtr> CameraSettings();
    std::vector<Template::AdminSettings::PropertyActionsPtr> QualitySettings();
    std::vector<Template::AdminSettings::PropertyActionsPtr> AudioSettings();
    Engine::Ref<GameCore::PlayerUnitDamageEffects> PlayerUnitDamageEffectsCache();
    Engine::Ref<Engine::Transform> MissionUnitsRoot();

    Engine::Ref<Engine::Camera> _renderingSettings;
    Engine::Ref<Engine::SceneObject> _uiProfiler;
    Engine::Ref<GameCore::BattleAudioController> _battleAudioController;
    Engine::Ref<GameCore::PlayerUnitDamageEffects> _playerUnitDamageEffectsCache;
    Engine::Ref<Engine::Transform> _missionUnitsRootCache;
    std::array<float, 7> _unitScaleMultipliers{1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 0.5f, 0.75f};
    Engine::Ref<Engine::Label> _cycleUnitScaleButtonText;
    int _currentUnitScaleMultiplierIndex = 0;
    std::shared_ptr<Template::ObservableProperties::PropertyFloat> _unitScaleProperty;
    float _currentUnitScale = 1.0f;
};

}  // namespace Velmora
