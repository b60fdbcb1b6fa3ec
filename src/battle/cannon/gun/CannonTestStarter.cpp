#include "battle/cannon/gun/CannonTestStarter.h"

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
    if (const auto antiAircraft = _instance.As<AAGunController>()) {
        UIManager::MainLayer()->SetState(std::vector<Ref<UIElement>>{antiAircraft->CannonUI()});
    }
}

}  // namespace GameCore
