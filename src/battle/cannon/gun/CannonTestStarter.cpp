#include "battle/cannon/gun/CannonTestStarter.h"

#include "battle/cannon/abilities/SpecialAbilityController.h"
#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "battle/cannon/bullets/BallisticBullet.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/gun/AAGunController.h"
#include "battle/cannon/hud/UIAAGun.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "game/GameTagsAndLayers.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CannonTestStarter, Component);

void CannonTestStarter::Describe(Fields<CannonTestStarter>& fields) {
    fields.Required("cannon", &CannonTestStarter::_cannon).Required("cannonData", &CannonTestStarter::_cannonData);
}

void CannonTestStarter::OnStarted() {
    const auto places = Scenes::FindWithTag(GameTagsAndLayers::CANNON_POSITION);
    if (places.empty()) return Log::Error("A test scene's gun needs an object tagged CannonPosition");

    Effects::FillPool();
    PhysicsBullet::FillBulletPools();
    BallisticBullet::FillBulletPools();
    const Ref<Transform> place = places.front()->GetTransform();
    _instance = Instantiate(_cannon, place->Position(), place->Rotation());
    _instance->Initialize(_cannonData, {}, {});
    ShowHUD();
}

void CannonTestStarter::ShowHUD() {
    std::vector<Ref<UIElement>> shown;
    if (const auto antiAircraft = _instance.As<AAGunController>()) shown.push_back(antiAircraft->CannonUI());
    // As a mission would, once its HUD is up: the abilities' buttons.
    const auto abilities = Scenes::Find<SpecialAbilityController>(Inactive::Include);
    const auto strip = abilities ? UIManager::MainLayer()->GetElement<UISpecialAbilities>() : nullptr;
    if (strip) shown.push_back(strip);
    UIManager::MainLayer()->SetState(shown);
    if (strip) abilities->Init(strip);
}

}  // namespace GameCore
