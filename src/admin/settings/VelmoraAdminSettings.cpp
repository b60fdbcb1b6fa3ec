/*
 * Gathers the game's own testers' settings: profiler, camera, units, quality and audio.
 * GetAdminSettings() fills in the references left unset and joins the lists of the groups, whose
 * callbacks write to the engine or to scene objects. The unit scale takes a longer way: the button
 * or the list changes _unitScaleProperty, and its listener ApplyUnitScale() resizes the units and
 * remembers the scale in force. The units' root and the player's damage effects are searched for
 * on demand and kept once found.
 */
#include "admin/settings/VelmoraAdminSettings.h"

#include "battle/cannon/audio/BattleAudioController.h"
#include "battle/units/PlayerUnitEffects.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitObserver.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Quality.h"
#include "engine/scene/Scenes.h"

using namespace Engine;
using namespace Template::ObservableProperties;
using Template::AdminSettings::PropertyActionsPtr;

namespace Velmora {
namespace {

// Has to match the name of the child under the UnitObserver's transform, or MissionUnitsRoot()
// finds nothing.
constexpr const char* UnitsContainer = "Units";

/// A scale that a unit's size is divided by when the next one comes, so it must stay above 0.
class UnitScaleProperty : public PropertyFloat {
public:
    using PropertyFloat::PropertyFloat;

    // Refuses 0 and negative values, and NaN as well, since a comparison with NaN is false. No
    // text is put into error.
    bool ValidateValue(const float& value, std::string& error) const override { return value > 0.0f; }
};

// One decimal at least and two at most: 1 gives "1.0" and 1.25 gives "1.25".
std::string ScaleCaption(float scale) { return Text::Invariant(scale, "0.0#"); }

void Append(std::vector<PropertyActionsPtr>& to, std::vector<PropertyActionsPtr> more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

REGISTER_TYPE(VelmoraAdminSettings, Template::AdminSettings::AdminSettingsBase);

void VelmoraAdminSettings::Describe(Fields<VelmoraAdminSettings>& fields) {
    // No field is required. The camera and the audio controller fall back to a search in
    // GetAdminSettings(), and the profiler and the button's text are tested before use.
    fields.Add("renderingSettings", &VelmoraAdminSettings::_renderingSettings)
        .Add("uiProfiler", &VelmoraAdminSettings::_uiProfiler)
        .Add("battleAudioController", &VelmoraAdminSettings::_battleAudioController)
        .Add("cycleUnitScaleButtonText", &VelmoraAdminSettings::_cycleUnitScaleButtonText)
        .Operation("OnNextUnitScalePressed", &VelmoraAdminSettings::OnNextUnitScalePressed);
}

std::vector<PropertyActionsPtr> VelmoraAdminSettings::GetAdminSettings() {
    // A reference that was given wins over the search. Both must be settled before
    // CameraSettings() and AudioSettings() run, because those copy them into their callbacks.
    if (!_renderingSettings) _renderingSettings = Camera::Main();
    if (!_battleAudioController) _battleAudioController = Scenes::Find<GameCore::BattleAudioController>();
    const Ref<SceneObject> profiler = _uiProfiler;
    std::vector<PropertyActionsPtr> settings{
        Bool("uiProfiler", "Show Profiler", "Admin", profiler && profiler->IsActiveSelf(), [profiler](bool shown) {
            if (profiler) profiler->SetActive(shown);
        })};
    Append(settings, CameraSettings());

    // The starting value is a plain true, not read from the scene. The root is looked up when the
    // switch changes, so the units may arrive after the list is built.
    settings.push_back(Bool("units", "Units", "Disable Objects", true, [this](bool active) {
        if (const Ref<Transform> units = MissionUnitsRoot()) units->GetObject()->SetActive(active);
    }));
    // Float() would make a plain PropertyFloat and return only its binding. This one needs the
    // check for a positive scale, and OnNextUnitScalePressed() needs the property itself.
    _unitScaleProperty = std::make_shared<UnitScaleProperty>("unitScale", _currentUnitScale, std::nullopt, std::nullopt,
                                                             NameAndGroup("Unit Scale", "Units"));
    settings.push_back(Bind(_unitScaleProperty, [this](auto& scale) { ApplyUnitScale(scale.Value()); }));

    Append(settings, QualitySettings());
    Append(settings, AudioSettings());
    return settings;
}

std::vector<PropertyActionsPtr> VelmoraAdminSettings::CameraSettings() {
    const Ref<Camera> camera = _renderingSettings;
    const Ref<VirtualCamera> shown = VirtualCamera::Foremost();
    // A virtual camera's far clip counts only above 0; otherwise the camera's own is taken, or 0
    // with no camera. A virtual 0 with a camera at 1000 gives 1000.
    const float farClip = shown && shown->FarClip() > 0.0f ? shown->FarClip() : camera ? camera->farClip : 0.0f;
    return {
        Bool("postProcessing", "Post Processing", "Camera", camera && camera->renderPostProcessing,
             [camera](bool render) {
                 if (camera) camera->renderPostProcessing = render;
             }),
        Bool("shadows", "Shadows", "Camera", camera && camera->renderShadows,
             [](bool render) {
                 // Asks for the main camera at each change, where postProcessing keeps the one
                 // known when the list was built.
                 if (const Ref<Camera> main = Camera::Main()) main->renderShadows = render;
             }),
        Float("shadowDistance", "Shadow Distance", "Camera", Quality::Current().shadowDistance,
              [](float distance) { Quality::Current().shadowDistance = distance; }),
        Float("farClipDistance", "Far Clip Distance", "Camera", farClip,
              [camera](float distance) {
                  // With no virtual camera shown, the camera itself takes it.
                  if (const Ref<VirtualCamera> live = VirtualCamera::Foremost()) {
                      // The foremost virtual camera is asked for again, as it may no longer be the
                      // one that gave the starting value.
                      live->SetFarClip(distance);
                  } else if (camera) {
                      camera->farClip = distance;
                  }
              }),
        Bool("fog", "Fog", "Camera", Fog::Enabled(), Fog::SetEnabled),
        Float("fogDensity", "Fog Density", "Camera", Fog::Density(), Fog::SetDensity),
    };
}

std::vector<PropertyActionsPtr> VelmoraAdminSettings::QualitySettings() {
    // This reference serves the starting values only. The callbacks call Quality::Current() again,
    // so they write to the settings that are current when a change comes.
    Quality::Settings& quality = Quality::Current();
    return {
        Float("renderScale", "Render Scale", "Quality", quality.renderScale,
              [](float scale) { Quality::Current().renderScale = scale; }),
        Float("lodBias", "LOD Bias", "Quality", quality.lodBias, [](float bias) { Quality::Current().lodBias = bias; }),
        Int("mipmapLimit", "Global Mipmap Limit", "Quality", quality.mipmapLimit,
            [](int limit) { Quality::Current().mipmapLimit = limit; }),
        Bool("lodCrossfade", "LOD Cross Fade", "Quality", quality.lodCrossFade,
             [](bool fade) { Quality::Current().lodCrossFade = fade; }),
        Int("anisotropicFiltering", "Anisotropic Filtering (off/per texture/forced)", "Quality",
            static_cast<int>(quality.anisotropicFiltering),
            [](int mode) {
                // Int() sets no bounds, so the number is held to 0 to 2 before the cast: 5 becomes
                // 2 and -1 becomes 0.
                Quality::Current().anisotropicFiltering = static_cast<Quality::Anisotropic>(std::clamp(mode, 0, 2));
            }),
        Bool("textureStreaming", "Texture Streaming", "Quality", quality.textureStreaming,
             [](bool streaming) { Quality::Current().textureStreaming = streaming; }),
    };
}

std::vector<PropertyActionsPtr> VelmoraAdminSettings::AudioSettings() {
    using GameCore::BattleAudioController;
    const Ref<BattleAudioController> audio = _battleAudioController;
    // Used for the starting values only. The callbacks look the effects up again, so effects that
    // were not there when the list was built are still reached, while the audio controller is the
    // one captured here.
    const Ref<GameCore::PlayerUnitDamageEffects> effects = PlayerUnitDamageEffectsCache();
    // The two chances are bounded to 0 to 1, and the cooldowns have no bounds. A missing source
    // gives a starting value of 0.
    return {
        Float(
            "enemyDestroyedAudioChance", "Enemy Destroyed Chance 01", "Audio",
            audio ? audio->EnemyDestroyedAudio().Chance01 : 0.0f,
            [audio](float chance) {
                if (audio) audio->EnemyDestroyedAudio().Chance01 = chance;
            },
            0.0f, 1.0f),
        Float("enemyDestroyedAudioCooldown", "Enemy Destroyed Cooldown Sec", "Audio",
              audio ? audio->EnemyDestroyedAudio().CooldownSec() : 0.0f,
              [audio](float seconds) {
                  if (audio) audio->EnemyDestroyedAudio().SetCooldownSec(seconds);
              }),
        Float(
            "playerConcussionChance", "Player Concussion Chance 01", "Audio",
            effects ? effects->HeavyDamageEffectChance01 : 0.0f,
            [this](float chance) {
                if (const auto found = PlayerUnitDamageEffectsCache()) found->HeavyDamageEffectChance01 = chance;
            },
            0.0f, 1.0f),
        Float("playerConcussionAudioCooldown", "Player Concussion Cooldown Sec", "Audio",
              effects ? effects->HeavyDamageCooldownSec : 0.0f,
              [this](float seconds) {
                  if (const auto found = PlayerUnitDamageEffectsCache()) found->HeavyDamageCooldownSec = seconds;
              }),
    };
}

Ref<GameCore::PlayerUnitDamageEffects> VelmoraAdminSettings::PlayerUnitDamageEffectsCache() {
    if (!_playerUnitDamageEffectsCache) {
        // Inactive objects count too. A search that finds nothing leaves the cache empty, so the
        // next call tries again.
        _playerUnitDamageEffectsCache = Scenes::Find<GameCore::PlayerUnitDamageEffects>(Inactive::Include);
    }
    return _playerUnitDamageEffectsCache;
}

Ref<Transform> VelmoraAdminSettings::MissionUnitsRoot() {
    if (!_missionUnitsRootCache) {
        if (const auto observer = Scenes::Find<GameCore::UnitObserver>(Inactive::Include)) {
            // Without an observer or a child of that name the cache stays empty, and callers must
            // test the result.
            _missionUnitsRootCache = observer->GetTransform()->Find(UnitsContainer);
        }
    }
    return _missionUnitsRootCache;
}

void VelmoraAdminSettings::OnNextUnitScalePressed() {
    // Wraps from the last entry to the first: with three entries the index runs 0, 1, 2, 0. The
    // list needs at least one entry, as a remainder by 0 is undefined.
    _currentUnitScaleMultiplierIndex = (_currentUnitScaleMultiplierIndex + 1) % _unitScaleMultipliers.size();
    // Called for its effect: the first read builds the list and with it _unitScaleProperty, which
    // would still be null if the button came before it.
    PropertyActions();
    // Goes through the property and not straight to ApplyUnitScale(), so its other listeners hear
    // of the change as well. The entry is the new scale itself, not a factor on the current one.
    _unitScaleProperty->TrySetValue(_unitScaleMultipliers[_currentUnitScaleMultiplierIndex]);
}

void VelmoraAdminSettings::ApplyUnitScale(float newUnitScale) {
    // Keeps the divisor of the next call above 0, whatever the caller passes.
    if (newUnitScale <= 0.0f) return;
    if (const Ref<Transform> units = MissionUnitsRoot(); units && units->GetObject()->IsActiveInHierarchy()) {
        for (const Ref<GameCore::Unit>& unit : units->GetObject()->GetAllInChildren<GameCore::Unit>()) {
            const Ref<Transform> transform = unit->GetTransform();
            // Dividing by the scale in force gives back the unit's own size, so units of different
            // sizes keep their proportions. A unit of own size 1.2 stands at 2.4 under scale 2,
            // and a change to 3 gives 2.4 / 2 * 3 = 3.6.
            transform->SetLocalScale(transform->LocalScale() / _currentUnitScale * newUnitScale);
        }
    }
    // Must follow the loop, which still divides by the old scale.
    _currentUnitScale = newUnitScale;
    if (_cycleUnitScaleButtonText) _cycleUnitScaleButtonText->SetText(ScaleCaption(newUnitScale));
}

}  // namespace Velmora
