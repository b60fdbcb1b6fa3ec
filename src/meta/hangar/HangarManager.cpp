/*
 * Remembers which gun type, gun and upgrade part are selected, and makes the stand and the cameras
 * follow. The two gun setters record the choice, swap the visible model through `SetCannonModel`
 * and raise their event last, so a listener already finds the new gun in place. Neither setter
 * moves a camera itself: `SetState` and `SetCameraToCurrentSelectedCannon` read the selection when
 * they are called. The upgrade queries work on the selected type's gun and may store a default
 * choice on the way, so they are not const.
 */
#include "meta/hangar/HangarManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "meta/hangar/HangarOrbit.h"
#include "meta/upgrades/CannonData.h"
#include "missions/tutorial/graph/TutorialProducer.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(HangarManager, GameSingleton<HangarManager>);

void HangarManager::Describe(Fields<HangarManager>& fields) {
    fields.Required("cannonPoint", &HangarManager::cannonPoint)
        .Required("vcam_Main", &HangarManager::vcam_Main)
        .Required("vcam_Cannons", &HangarManager::vcam_Cannons)
        .Required("vcam_Upgrades", &HangarManager::vcam_Upgrades)
        .Required("hangarOrbit", &HangarManager::hangarOrbit)
        .Add("cannonCollection", &HangarManager::_cannonCollection)
        .Add("tutorialProducerManager", &HangarManager::_tutorialProducerManager);
}

void HangarManager::OnCreated() {
    // The last hangar made is the one shown, as a scene load brings a new one before the old one goes.
    SetInstance(this);
}

Ref<HangarCannonsCameraController> HangarManager::HangarCameraController() {
    // Looked up on first use and kept. While the lookup finds nothing it is repeated on the next
    // call, and the caller falls back on the camera's own data.
    if (!hangarCameraController) hangarCameraController = Get<HangarCannonsCameraController>();
    return hangarCameraController;
}

Ref<HangarCamera> HangarManager::GetCamera(HangarState state) const {
    switch (state) {
        case HangarState::Upgrades: return vcam_Upgrades;
        case HangarState::Cannons: return vcam_Cannons;
        default: return vcam_Main;
    }
}

void HangarManager::SetState(HangarState state) {
    // The wanted camera is among those switched off, so this loop has to run before it is switched
    // on. Afterwards one view is active, whichever was open before.
    for (const auto& camera : {vcam_Main, vcam_Cannons, vcam_Upgrades}) camera->GetObject()->SetActive(false);
    GetCamera(state)->GetObject()->SetActive(true);
    SetCameraToCurrentSelectedCannon(state, false);
}

void HangarManager::SetCameraToCurrentSelectedCannon(HangarState state, bool smooth) {
    const Ref<HangarCamera> camera = GetCamera(state);
    const Ref<HangarCannonsCameraController> table = HangarCameraController();
    // No table, no such gun or no such screen all end in the camera's default. A gun with data for
    // Main but not for Upgrades is framed by `vcam_Upgrades`' default on that screen.
    const HangarCameraData* entry =
        table ? table->GetCameraData(selectedCannonType, GetSelectedCannonID(selectedCannonType), state) : nullptr;
    const HangarCameraData& data = entry ? *entry : camera->DefaultData();

    // Stays 0 for a camera placed at once, so the aim jumps with it. For a smooth move of 0.5 s
    // the aim shifts over the same 0.5 s.
    float offsetTime = 0;
    if (smooth) {
        TweenLocalMove(camera->GetTransform(), data.transformPosition, data.duration).SetEase(data.easing);
        offsetTime = data.duration;
    } else {
        camera->GetTransform()->SetLocalPosition(data.transformPosition);
    }
    camera->SetTrackedOffset(data.trackedObjectOffset, offsetTime);
    // Uses the data's duration whether or not the move is smooth, so the pivot can still be
    // turning when the camera already stands in place.
    hangarOrbit->AutoRotateToDefault(data.duration, Ease::Linear);
}

void HangarManager::SetSelectedCannonType(CannonType type) {
    selectedCannonType = type;
    const int id = GetSelectedCannonID(type);
    SetCannonModel({type, id});
    OnSelectCannonType->Raise(type, id);
}

int HangarManager::GetSelectedCannonID(CannonType type) {
    // `try_emplace` stores the player's gun just when the type has no entry yet. If gun 3 was
    // selected here, 3 is returned even after the player's current gun becomes 5, until
    // `SetSelectedCannons` overwrites the entry.
    return selectedCannons.try_emplace(type, Player::Instance()->GetCurrentCannonID(type)).first->second;
}

void HangarManager::SetSelectedCannons() {
    // Overwrites earlier choices but neither changes the model nor raises an event;
    // `SetSelectedCannonType` does both.
    for (const CannonType type : {CannonType::Artillery, CannonType::AAGun})
        selectedCannons[type] = Player::Instance()->GetCurrentCannonID(type);
}

void HangarManager::SetSelectedCannonID(CannonType type, int cannonID) {
    // Leaves `selectedCannonType` as it is, so queries on the selected gun follow this choice only
    // if `type` is the selected type.
    selectedCannons[type] = cannonID;
    SetCannonModel({type, cannonID});
    OnSelectCannon->Raise(type, cannonID);
}

void HangarManager::SelectCannon(const std::optional<CannonInfo>& info) {
    if (!info || info->IsLocked()) return;
    SetSelectedCannonID(info->Type(), info->ID());
}

void HangarManager::SetCannonModel(CannonKey key) {
    // Hidden first, so that selecting the same gun again ends with it shown.
    if (_selectedCannonModel) _selectedCannonModel->SetActive(false);
    Ref<SceneObject> model = _cannonInstances.ValueOr(key);
    // One instance is kept per type and id, and switching back to a gun just shows it again. A new
    // one takes the stand's position at that moment, with no rotation.
    if (!model) {
        const Ref<CannonCollection> collection = _cannonCollection ? _cannonCollection : CannonCollection::Get();
        model = Instantiate(collection->GetTemplate(key.Type, key.ID), cannonPoint->Position(), Identity);
        _cannonInstances.insert_or_assign(key, model);
    }
    _selectedCannonModel = model;
    model->SetActive(true);
}

UpgradeType HangarManager::GetSelectedUpgrade(CannonType type) {
    if (!selectedUpgrades.contains(type)) {
        const std::vector<UpgradeType> parts = UpgradeHelper::GetUpgradeTypes(type);
        // Stored as well as returned, so later calls give the same part without asking for the
        // list. A type without parts gets Damage.
        selectedUpgrades[type] = parts.empty() ? UpgradeType::Damage : parts.front();
    }
    return selectedUpgrades.at(type);
}

void HangarManager::SetSelectedUpgrade(CannonType type, UpgradeType upgrade) {
    selectedUpgrades[type] = upgrade;
    OnSelectUpgrade->Raise(upgrade);
}

void HangarManager::SelectUpgrade(const std::shared_ptr<UpgradeData>& data) {
    if (!data || data->IsLocked) return;
    SetSelectedUpgrade(selectedCannonType, data->UpgradeType);
}

UpgradeDataList HangarManager::GetUpgradesSelectedCannon(int levelDelta, bool aggregate) {
    const CannonType type = selectedCannonType;
    const int id = GetSelectedCannonID(type);
    return UpgradeHelper::GetAllCannonUpgrades(
        type, id,
        [type, id, levelDelta](UpgradeType part) {
            // With a highest level of 10, a saved 3 and a delta of 1 give 4, and a saved 10 gives
            // 10. A saved 0 with delta 0 gives 1, without the highest level being asked for.
            const int level = Player::Instance()->GetUpgradeLevel(type, id, part) + levelDelta;
            if (level <= 0) return 1;
            return std::min(level, UpgradeHelper::MaxUpgradeLevel(type, id, part));
        },
        aggregate);
}

ParameterDataMap HangarManager::GetAggregatedUpgradesParametersSelectedCannon() {
    return UpgradeHelper::AggregateUpgradesParameters(GetUpgradesSelectedCannon(0, true));
}

std::shared_ptr<UpgradeData> HangarManager::GetSelectedUpgrade(const UpgradeDataList& upgrades) {
    const UpgradeType selected = GetSelectedUpgrade(selectedCannonType);
    const auto found =
        std::ranges::find_if(upgrades, [selected](const auto& data) { return data->UpgradeType == selected; });
    if (found == upgrades.end()) {
        Log::Error("Current selected upgrade type is not match to any types of upgrades entry");
        return nullptr;
    }
    // The list supplies just the level, so a list built with a delta of 1 yields the record of the
    // next level.
    return UpgradeHelper::GetUpgradeData(selectedCannonType, GetSelectedCannonID(selectedCannonType), selected,
                                         (*found)->Level, false);
}

int HangarManager::GetAvailableUpgradesCount() {
    int count = 0;
    for (const auto& upgrade : GetUpgradesSelectedCannon(0, true)) {
        // Left out before the cost is asked, as a part at its highest level has no next one to
        // price.
        if (upgrade->IsLocked || upgrade->IsMaxLevel()) continue;
        bool covered = true;
        // The parts are priced one by one against the whole wallet: with 100 coins, two parts at
        // 80 count as 2, though just one can be bought.
        for (const Resource& price : upgrade->GetCost(upgrade->Level + 1))
            covered = covered && Player::Resources().CheckPrice(price);
        if (covered) count++;
    }
    return count;
}

std::vector<CannonInfo> HangarManager::GetAllCannonsSelectedType() const {
    const Ref<CannonCollection> collection = _cannonCollection ? _cannonCollection : CannonCollection::Get();
    return collection->GetCannonsInfo(selectedCannonType);
}

std::vector<CannonInfo> HangarManager::GetAllAcquiredCannonsSelectedType(
    const std::function<bool(CannonType, int)>& isAcquired) const {
    std::vector<CannonInfo> acquired;
    for (const CannonInfo& info : GetAllCannonsSelectedType())
        if (isAcquired(info.Type(), info.ID())) acquired.push_back(info);
    return acquired;
}

std::vector<std::pair<CannonInfo, std::optional<CannonData>>> HangarManager::GetCannonsInfoDataPairs(
    const std::vector<CannonInfo>& cannons) {
    std::vector<std::pair<CannonInfo, std::optional<CannonData>>> pairs;
    for (const CannonInfo& info : cannons) {
        // A locked gun keeps its place with an empty row, so the pairs stay in step with
        // `cannons`, and the config is not asked about it.
        std::optional<CannonData> row;
        if (!info.IsLocked()) row = CannonsConfig::Instance()->GetData(info.Key());
        pairs.emplace_back(info, std::move(row));
    }
    return pairs;
}

CannonData HangarManager::SelectedCannonData() {
    return CannonsConfig::Instance()->GetData(selectedCannonType, GetSelectedCannonID(selectedCannonType));
}

}  // namespace GameCore
