/*
 * Builds a playable gun in a scene that has no mission to do it. `OnStarted` fills the effect and
 * bullet pools, makes the gun at the tagged place, initializes it and then calls `ShowHUD`. That
 * picks the screen elements by the gun's actual type, shows them together and only then connects
 * them to the gun and the abilities.
 */
#include "battle/cannon/gun/CannonTestStarter.h"

#include "battle/cannon/abilities/SpecialAbilityController.h"
#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "battle/cannon/bullets/BallisticBullet.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/gun/AAGunController.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/hud/UIAAGun.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/cannon/hud/widgets/CannonAim.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "game/GameTagsAndLayers.h"
#include "game/flow/mission/State_Mission.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CannonTestStarter, Component);

void CannonTestStarter::Describe(Fields<CannonTestStarter>& fields) {
    fields.Required("cannon", &CannonTestStarter::_cannon).Required("cannonData", &CannonTestStarter::_cannonData);
}

void CannonTestStarter::OnStarted() {
    const auto places = Scenes::FindWithTag(GameTagsAndLayers::CANNON_POSITION);
    // Without a place no gun is made, and `Cannon` stays none.
    if (places.empty()) return Log::Error("A test scene's gun needs an object tagged CannonPosition");

    Effects::FillPool();
    PhysicsBullet::FillBulletPools();
    BallisticBullet::FillBulletPools();
    // With several tagged objects, the first one found is used.
    const Ref<Transform> place = places.front()->GetTransform();
    _instance = Instantiate(_cannon, place->Position(), place->Rotation());
    _instance->Initialize(_cannonData, {}, {});
    ShowHUD();
}

void CannonTestStarter::ShowHUD() {
    const auto main = UIManager::MainLayer();
    std::vector<Ref<UIElement>> shown;
    // None unless the gun is of this type; the checks on `gun` below choose between the field
    // gun's HUD and the rest.
    const auto gun = _instance.As<CannonController>();
    if (const auto antiAircraft = _instance.As<AAGunController>()) shown.push_back(antiAircraft->CannonUI());
    // The battle's own state: the HUD first, then the pause menu and the message line.
    if (gun) {
        CannonAim::SetFor(gun);
        shown.insert(shown.end(), {main->GetElement<UICannon>(), main->GetElement<UICannonMenu>(),
                                   main->GetElement<UISingleMessage>()});
    }
    // As a mission would, once its HUD is up: the abilities' buttons, on the field gun's HUD or by themselves.
    const auto abilities = Scenes::Find<SpecialAbilityController>(Inactive::Include);
    Ref<UISpecialAbilities> strip;
    if (abilities)
        strip = gun ? main->GetElement<UICannon>()->GetUISpecialAbilities() : main->GetElement<UISpecialAbilities>();
    if (strip && !gun) shown.push_back(strip);
    // The hit glow goes over everything.
    if (gun) shown.push_back(main->GetElement<UIPlayerDamaged>());
    // One call takes the whole list, so each element has to be added before it.
    main->SetState(shown);
    // `strip` is only set when `abilities` was found, so this check covers both.
    if (strip) abilities->Init(strip);
    // What follows uses elements that were put up for the field gun alone.
    if (!gun) return;
    main->GetElement<UICannon>()->Set(gun, true, false);
    // Leaving the battle starts the scene again.
    main->GetElement<UICannonMenu>()->Set(nullptr, std::nullopt, true, nullptr,
                                          [] { Scenes::Load(Scenes::Active()->Name()); });
    StartRoutine(State_Mission::ShowAirStrikeTutorial(nullptr));
}

}  // namespace GameCore
