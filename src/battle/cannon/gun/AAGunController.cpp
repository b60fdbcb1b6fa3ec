/*
 * Links the anti-aircraft gun's stats, firing part, rotation part and HUD. Setup takes the saved
 * record for this gun's id or copies the template, applies the upgrades and passes the record's
 * sections to the parts. After that the HUD's button event sets the firing flag, and its stick
 * drives the rotation each frame.
 */
#include "battle/cannon/gun/AAGunController.h"

#include "battle/cannon/gun/AAFire.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/cannon/hud/UIAAGun.h"
#include "battle/cannon/records/CannonConfig.h"
#include "engine/content/Fields.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(AAGunController, CannonBase);

void AAGunController::Describe(Fields<AAGunController>& fields) {
    fields.Required("fireBehaviour", &AAGunController::_fireBehaviour)
        .Add("lookAtOrigin", &AAGunController::_lookAtOrigin)
        .Add("lookAt", &AAGunController::_lookAt)
        .Required("templateData", &AAGunController::_templateData);
}

void AAGunController::Setup(const UpgradesLevels& upgrades, const CrewAbilityValues&) {
    const int id = CurrentBaseData().cannonID;
    if (const auto saved = savedData->find(id); saved != savedData->end()) {
        _currentData = saved->second;
    } else {
        _currentData = _templateData->Copy();
        // Only a fresh copy needs the base data; a saved record is used as it is.
        _currentData->SetBaseData(CurrentBaseData());
    }
    for (const auto& [type, level] : upgrades) UpgradeHelper::ModifyAAUpgradeLevel(*_currentData, id, type, level);

    const std::shared_ptr<AAGunConfig>& data = _currentData;
    // Each pointer aims at one section of the record but shares ownership of the whole. The parts
    // therefore see later changes to it and keep it alive.
    _fireBehaviour->Initialize({data, &data->fireRateData}, {data, &data->heatData}, {data, &data->recoilData},
                               {data, &data->damageData}, {data, &data->projectileData});
    RotationBehaviour()->Initialize({data, &data->rotationData}, nullptr, nullptr, nullptr);
    if (const auto ui = CannonUI()) ui->Initialize(this);
}

Ref<UIAAGun> AAGunController::CannonUI() {
    // A failed lookup leaves the field empty, so the next call tries again.
    if (!cannonUI && UIManager::Instance()) cannonUI = UIManager::MainLayer()->GetElement<UIAAGun>();
    return cannonUI;
}

void AAGunController::CannonView_OnFire(bool isFiring) { _fireBehaviour->Fire = isFiring; }

void AAGunController::OnEnabled() {
    if (const auto ui = CannonUI()) ui->OnFire.Subscribe(this, &AAGunController::CannonView_OnFire);
}

void AAGunController::OnDisabled() {
    // Uses the stored reference rather than CannonUI(), so that disabling the gun never starts a
    // search for the HUD.
    Unsubscribe(cannonUI, &UIAAGun::OnFire, this, &AAGunController::CannonView_OnFire);
}

void AAGunController::OnFrame() {
    // Rotation needs both a finished set-up and a HUD found earlier; until then the stick is not
    // read.
    if (!IsInitialized() || !cannonUI) return;
    const Vector2 stick = cannonUI->Direction();
    RotationBehaviour()->HorizontalMovement(stick.x);
    RotationBehaviour()->VerticalMovement(stick.y);
}

void AAGunController::OnDestroyed() {
    // The map is static and outlives this component. The check keeps a gun that was never set up
    // from storing an empty record.
    if (IsInitialized() && _currentData) (*savedData)[CurrentBaseData().cannonID] = _currentData;
}

}  // namespace GameCore
