#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/cannon/records/CannonCollection.h"
#include "battle/cannon/records/CannonKey.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Static.h"
#include "meta/hangar/HangarCameras.h"
#include "meta/upgrades/ParameterType.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

class CannonData;
class HangarOrbit;
class TutorialProducerManager;

/// The hangar between missions: the selected gun on its stand, the camera of the open screen, and what the hangar's
/// screens have selected. The lobby and the hangar states drive it; the selection is not saved.
class HangarManager : public GameSingleton<HangarManager> {
public:
    static void Describe(Engine::Fields<HangarManager>& fields);

    /// (type, id)
    static inline Engine::Static<Engine::Event<CannonType, int>> OnSelectCannonType;
    static inline Engine::Static<Engine::Event<CannonType, int>> OnSelectCannon;
    static inline Engine::Static<Engine::Event<UpgradeType>> OnSelectUpgrade;

    /// Shows that screen's camera, placed at once for the selected gun.
    void SetState(HangarState state);
    void SetCameraToCurrentSelectedCannon(HangarState state, bool smooth);
    Engine::Ref<HangarCamera> GetCamera(HangarState state) const;

    CannonType SelectedCannonType() const { return selectedCannonType; }
    /// Shows the type's selected gun.
    void SetSelectedCannonType(CannonType type);
    /// The player's current gun of the type until another is selected.
    int GetSelectedCannonID(CannonType type);
    int GetCurrentSelectedCannonID() { return GetSelectedCannonID(selectedCannonType); }
    /// Selects each type's current gun.
    void SetSelectedCannons();
    void SetSelectedCannonID(CannonKey key) { SetSelectedCannonID(key.Type, key.ID); }
    void SetSelectedCannonID(CannonType type, int cannonID);
    /// Ignores no entry and a locked one.
    void SelectCannon(const std::optional<CannonInfo>& info);
    /// Made on first use at the stand, then kept.
    void SetCannonModel(CannonKey key);
    const Engine::Ref<Engine::SceneObject>& SelectedCannonModel() const { return _selectedCannonModel; }

    /// The first part of the type's list until another is selected.
    UpgradeType GetSelectedUpgrade(CannonType type);
    UpgradeType GetCurrentSelectedUpgradeType() { return GetSelectedUpgrade(selectedCannonType); }
    void SetSelectedUpgrade(CannonType type, UpgradeType upgrade);
    /// Ignores no data and locked data.
    void SelectUpgrade(const std::shared_ptr<UpgradeData>& data);

    /// Each part of the selected gun, `levelDelta` above its saved level, kept between 1 and the highest.
    UpgradeDataList GetUpgradesSelectedCannon(int levelDelta, bool aggregate);
    ParameterDataMap GetAggregatedUpgradesParametersSelectedCannon();
    /// The step record of the selected part found in the list; none, with an error, when the list lacks it.
    std::shared_ptr<UpgradeData> GetSelectedUpgrade(const UpgradeDataList& upgrades);
    /// Of the selected gun's parts, those whose next level the wallet pays for.
    int GetAvailableUpgradesCount();

    std::vector<CannonInfo> GetAllCannonsSelectedType() const;
    std::vector<CannonInfo> GetAllAcquiredCannonsSelectedType(
        const std::function<bool(CannonType, int)>& isAcquired) const;
    /// None for a locked entry.
    static std::vector<std::pair<CannonInfo, std::optional<CannonData>>> GetCannonsInfoDataPairs(
        const std::vector<CannonInfo>& cannons);
    CannonData SelectedCannonData();

    Engine::Ref<HangarCannonsCameraController> HangarCameraController();
    /// Starts the lobby's, the map's and the hangar screens' tutorials by tag.
    const Engine::Ref<TutorialProducerManager>& TutorialManager() const { return _tutorialProducerManager; }

private:
    void OnCreated() override;

    Engine::Ref<Engine::Transform> cannonPoint;
    Engine::Ref<HangarCamera> vcam_Main;
    Engine::Ref<HangarCamera> vcam_Cannons;
    Engine::Ref<HangarCamera> vcam_Upgrades;
    Engine::Ref<HangarOrbit> hangarOrbit;
    Engine::Ref<CannonCollection> _cannonCollection;  ///< the registry's if none
    Engine::Ref<TutorialProducerManager> _tutorialProducerManager;

    Engine::OrderedMap<CannonKey, Engine::Ref<Engine::SceneObject>> _cannonInstances;
    Engine::Ref<Engine::SceneObject> _selectedCannonModel;
    CannonType selectedCannonType = CannonType::Artillery;
    std::map<CannonType, int> selectedCannons;
    std::map<CannonType, UpgradeType> selectedUpgrades;
    Engine::Ref<HangarCannonsCameraController> hangarCameraController;
};

}  // namespace GameCore
