/*
 * Runs an admin menu where a tester picks a mission, a gun for each of two kinds and the level of
 * its parts, then starts play. Choosing a campaign rebuilds the modes, a mode rebuilds the
 * missions, and a gun rebuilds its part lists, so each step relies on the one before it. Choices
 * travel as list positions: gun, level and campaign numbers start at 1 and positions at 0, hence
 * the many additions and subtractions of one. Gun and part changes are written to the player at
 * once, while the mission is handed over when play is pressed. It also edits the ricochet angle
 * and saves, loads and deletes player states.
 */
#include "admin/menu/UIMainMenuAdmin.h"

#include <algorithm>

#include "admin/snapshots/SaveLoadPlayerState.h"
#include "admin/snapshots/UISaveLoadPlayerState.h"
#include "admin/testing/assets/State_AssetPerformanceTesting.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/CombatConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "meta/upgrades/UpgradeTables.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/DialogPresets.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore::UI {

namespace {

std::string LevelEntry(int level) { return fmt::format("lvl: {0}", level); }

/// What a list shows when there is nothing to choose: a gun without that part, or no gun of the kind.
constexpr const char* NothingToChoose = "—";

/// Fills a list, or shows that there is nothing to choose and takes no taps.
void Fill(const Ref<Dropdown>& list, const std::vector<std::string>& entries, int position) {
    list->ClearOptions();
    // A list that takes no taps also marks the dash entry for the part handlers, which test
    // Interactable() before they write a level.
    list->SetInteractable(!entries.empty());
    list->AddOptions(entries.empty() ? std::vector<std::string>{NothingToChoose} : entries);
    // Set without notifying, because a fill shows what the player already has; a notification
    // would run the change handlers and write it back.
    list->SetValueWithoutNotify(position);
}

}  // namespace

REGISTER_TYPE(UIMainMenuAdmin, UIElement);

// The order pairs with CannonUpgradeLists(): the same index picks the part and its list. Index 2,
// for example, is Armor and dropdownCannonUpgrade3, so reordering one without the other would
// write levels to the wrong part.
const std::array<UpgradeType, UIMainMenuAdmin::UpgradeListCount> UIMainMenuAdmin::CannonUpgradeTypes = {
    UpgradeType::Damage, UpgradeType::MuzzleBrake, UpgradeType::Armor, UpgradeType::Range, UpgradeType::Ammunition};
// Pairs by index with AAGunUpgradeLists() in the same way. The parts differ from the artillery
// ones: index 2 is GunTrigger here.
const std::array<UpgradeType, UIMainMenuAdmin::UpgradeListCount> UIMainMenuAdmin::AAGunUpgradeTypes = {
    UpgradeType::Damage, UpgradeType::MuzzleBrake, UpgradeType::GunTrigger, UpgradeType::Breechblock,
    UpgradeType::GunBelt};

void UIMainMenuAdmin::Describe(Fields<UIMainMenuAdmin>& fields) {
    fields.Required("playButton", &UIMainMenuAdmin::playButton)
        .Required("playText", &UIMainMenuAdmin::playText)
        .Required("dropdownCampaign", &UIMainMenuAdmin::dropdownCampaign)
        .Required("dropdownType", &UIMainMenuAdmin::dropdownType)
        .Required("dropdownMission", &UIMainMenuAdmin::dropdownMission)
        .Required("ricochetAngleField", &UIMainMenuAdmin::ricochetAngleField)
        .Required("dropdownCannon", &UIMainMenuAdmin::dropdownCannon)
        .Required("dropdownCannonUpgrade1", &UIMainMenuAdmin::dropdownCannonUpgrade1)
        .Required("dropdownCannonUpgrade2", &UIMainMenuAdmin::dropdownCannonUpgrade2)
        .Required("dropdownCannonUpgrade3", &UIMainMenuAdmin::dropdownCannonUpgrade3)
        .Required("dropdownCannonUpgrade4", &UIMainMenuAdmin::dropdownCannonUpgrade4)
        .Required("dropdownCannonUpgrade5", &UIMainMenuAdmin::dropdownCannonUpgrade5)
        .Required("dropdownAAGun", &UIMainMenuAdmin::dropdownAAGun)
        .Required("dropdownAAGunUpgrade1", &UIMainMenuAdmin::dropdownAAGunUpgrade1)
        .Required("dropdownAAGunUpgrade2", &UIMainMenuAdmin::dropdownAAGunUpgrade2)
        .Required("dropdownAAGunUpgrade3", &UIMainMenuAdmin::dropdownAAGunUpgrade3)
        .Required("dropdownAAGunUpgrade4", &UIMainMenuAdmin::dropdownAAGunUpgrade4)
        .Required("dropdownAAGunUpgrade5", &UIMainMenuAdmin::dropdownAAGunUpgrade5)
        .Required("playerStatePanel", &UIMainMenuAdmin::playerStatePanel)
        .Operation("OnPlay", &UIMainMenuAdmin::OnPlay)
        .Operation("OnAssetTesting", &UIMainMenuAdmin::OnAssetTesting);
}

UIMainMenuAdmin::UIMainMenuAdmin() : playerState(std::make_unique<SaveLoadPlayerStateInPrefs>()) {}

// Defined here, where SaveLoadPlayerState.h is included, so that the owning pointer sees a
// complete type when it destroys the store.
UIMainMenuAdmin::~UIMainMenuAdmin() = default;

// Builds the array from the members at each call, so it must not be used before the fields are
// bound.
std::array<Ref<Dropdown>, UIMainMenuAdmin::UpgradeListCount> UIMainMenuAdmin::CannonUpgradeLists() const {
    return {dropdownCannonUpgrade1, dropdownCannonUpgrade2, dropdownCannonUpgrade3, dropdownCannonUpgrade4,
            dropdownCannonUpgrade5};
}

std::array<Ref<Dropdown>, UIMainMenuAdmin::UpgradeListCount> UIMainMenuAdmin::AAGunUpgradeLists() const {
    return {dropdownAAGunUpgrade1, dropdownAAGunUpgrade2, dropdownAAGunUpgrade3, dropdownAAGunUpgrade4,
            dropdownAAGunUpgrade5};
}

void UIMainMenuAdmin::OnCreated() {
    UIElement::OnCreated();
    dropdownCampaign->OnChanged.Subscribe(this, [this](int) { OnMissionFolderUpdate(); });
    dropdownType->OnChanged.Subscribe(this, [this](int) { OnMissionModeChange(); });
    dropdownMission->OnChanged.Subscribe(this, [this](int) { OnMissionSelect(); });
    ricochetAngleField->OnEndEdit.Subscribe(this, [this](const std::string&) { OnRicochetUpdated(); });
    dropdownCannon->OnChanged.Subscribe(this, [this](int) { OnCannonDropdownChanged(); });
    dropdownAAGun->OnChanged.Subscribe(this, [this](int) { OnAAGunDropdownChanged(); });
    // The index is captured by value, so each handler keeps the number of its own list after the
    // loop has moved on.
    for (int index = 0; index < UpgradeListCount; index++) {
        CannonUpgradeLists()[index]->OnChanged.Subscribe(this,
                                                         [this, index](int) { OnCannonUpgradeDropdownChanged(index); });
        AAGunUpgradeLists()[index]->OnChanged.Subscribe(this,
                                                        [this, index](int) { OnAAGunUpgradeDropdownChanged(index); });
    }
}

// Reads the guns, levels, angle and saved states afresh, since they may have changed while the
// menu was not enabled. LoadMissions is called without resetting _selectedLevel, so the chosen
// mission is kept.
void UIMainMenuAdmin::OnEnabled() {
    UIElement::OnEnabled();
    ricochetAngleField->SetTextWithoutNotify(Text::Number(ConfigsProvider::GetConfig<HitConfig>()->ricochetMaxAngle));
    LoadCannons();
    LoadAAGuns();
    LoadMissions();
    LoadPlayerStates();
}

void UIMainMenuAdmin::OnStarted() {
    UIElement::OnStarted();
    std::vector<std::string> campaigns;
    // Campaigns are listed from 1 without gaps, so position 0 is campaign 1 and the readers of
    // this list add one to its value.
    for (int campaign = 1; campaign <= MissionsCollection::Get()->MaxCampaignCount(); campaign++)
        campaigns.push_back(std::to_string(campaign));
    dropdownCampaign->ClearOptions();
    dropdownCampaign->AddOptions(campaigns);
    // The mode and mission lists depend on the campaign, so they are filled only once the
    // campaigns are in place.
    OnMissionFolderUpdate();
}

void UIMainMenuAdmin::OnMissionFolderUpdate() {
    std::vector<std::string> modes;
    for (const MissionMode mode :
         MissionsCollection::Get()->GetAllMissionsModeInCampaign(dropdownCampaign->Value() + 1))
        modes.push_back(EnumName(mode));
    // LoadMissions treats a text that does not parse as a MissionMode as the test list, so this
    // key must never equal the name of a mode.
    modes.emplace_back(TEST_MISSIONS_KEY);
    dropdownType->ClearOptions();
    dropdownType->AddOptions(modes);
    // The remembered position belongs to the previous list and could lie past the end of the new
    // one.
    _selectedLevel = 0;
    LoadMissions();
}

void UIMainMenuAdmin::OnMissionModeChange() {
    _selectedLevel = 0;
    LoadMissions();
}

// Rebuilds _missions and dropdownMission together and in the same order, so a position in the list
// is also an index into _missions. Selecting and playing both depend on that.
void UIMainMenuAdmin::LoadMissions() {
    // OnEnabled calls this without filling the campaign and mode lists itself; while either is
    // empty there is no choice to read.
    if (dropdownCampaign->Options().empty() || dropdownType->Options().empty()) return;
    const int campaign = dropdownCampaign->Value() + 1;
    const std::string& modeText = dropdownType->Options()[dropdownType->Value()];
    const auto& catalogue = *MissionsCollection::Get();
    _missions.clear();
    if (const auto mode = ParseEnum<MissionMode>(modeText)) {
        // The silent look-up: PVP is offered in every campaign and has no list of its own.
        if (const auto* list = catalogue.FindMode(campaign, *mode)) {
            // Taken by value, because the key is filled in on the copy and the shared catalogue
            // stays as it is. Mission 5 of Main in campaign 2 gets the key {2, Main, 5}.
            for (MissionCollectionData mission : list->missionsCollection) {
                mission.MissionKey = {campaign, *mode, mission.MissionID()};
                _missions.push_back(std::move(mission));
            }
        }
    } else {
        // Test missions do not depend on the campaign: the same ones are listed whichever is
        // chosen. Each brings its own key, which is copied across instead of being built from the
        // campaign and mode.
        for (const MissionTestData& test : catalogue.TestMissions()) {
            MissionCollectionData mission = test;
            mission.MissionKey = test.TestMissionKey;
            _missions.push_back(std::move(mission));
        }
    }

    dropdownMission->ClearOptions();
    // With no missions there is nothing to index, so play is disabled and its label says in
    // Russian that no missions match the settings. OnMissionSelect and OnPlay check for the same
    // case.
    if (_missions.empty()) {
        playButton->SetInteractable(false);
        playText->SetText("Нет миссий с заданными настройками");
        return;
    }
    std::vector<std::string> entries;
    // Entries show mission IDs, which need not equal their positions; the mission itself is always
    // found by position.
    for (const MissionCollectionData& mission : _missions) entries.push_back(std::to_string(mission.MissionID()));
    dropdownMission->AddOptions(entries);
    // Restores the remembered choice quietly; OnMissionSelect is then called directly to refresh
    // the label, once _missions and the list agree.
    dropdownMission->SetValueWithoutNotify(_selectedLevel);
    playButton->SetInteractable(true);
    OnMissionSelect();
}

void UIMainMenuAdmin::OnMissionSelect() {
    if (_missions.empty()) return;
    _selectedLevel = dropdownMission->Value();
    playText->SetText(Text::Format("Play {0} {1}", dropdownType->Options()[dropdownType->Value()],
                                   _missions[_selectedLevel].MissionID()));
}

void UIMainMenuAdmin::OnPlay() {
    if (_missions.empty()) return;
    GameManager::SetGameState(std::make_shared<State_Mission>(_missions[dropdownMission->Value()], false, false));
}

void UIMainMenuAdmin::OnAssetTesting() {
    GameManager::SetGameState(std::make_shared<Velmora::AssetPerformanceTesting::State_AssetPerformanceTesting>());
}

void UIMainMenuAdmin::OnRicochetUpdated() {
    const std::string& text = ricochetAngleField->Text();
    const auto angle = Text::ParseInt(text);
    // Only whole numbers are taken, although the setting is a float. Anything else leaves the
    // setting untouched, and the typed text stays in the field.
    if (!angle) {
        Log::Warning("The ricochet angle \"{}\" is not a whole number; it stays as it was", text);
        return;
    }
    // Written into the config object that OnEnabled reads, so the field shows the new angle when
    // the menu is next enabled.
    ConfigsProvider::GetConfig<HitConfig>()->ricochetMaxAngle = static_cast<float>(*angle);
}

void UIMainMenuAdmin::LoadCannons() {
    std::vector<CannonData> cannons = CannonsConfig::Instance()->GetData(CannonType::Artillery);
    // Sorting makes the position equal to ID minus one, provided the IDs run from 1 without gaps:
    // gun 3 is then at position 2. OnCannonDropdownChanged relies on the same rule when it adds
    // one back.
    std::ranges::sort(cannons, {}, &CannonData::ID);
    std::vector<std::string> entries;
    for (const CannonData& cannon : cannons)
        entries.push_back(Text::Format("ID:{0} {1}", cannon.ID(), Loc::Localized(cannon.LocalizationKeyName())));
    Fill(dropdownCannon, entries, Player::Instance()->GetCurrentCannonID(CannonType::Artillery) - 1);
    LoadCannonUpgrades();
}

// Picks one part of one gun out of a table that holds the rows of all guns. The result is empty
// when the gun lacks that part, and Fill then shows the dash. The levels are sorted because the
// lists equate position with level minus one.
std::vector<int> UIMainMenuAdmin::CannonUpgradeLevels(int cannonId, UpgradeType part) {
    std::vector<int> levels;
    for (const CannonUpgradeRowData& row : CannonUpgradeConfig::Instance()->Upgrades()) {
        if (row.cannonID == cannonId && row.upgradeType == part) levels.push_back(row.upgradeLevel);
    }
    std::ranges::sort(levels);
    return levels;
}

void UIMainMenuAdmin::LoadCannonUpgrades() {
    Player& player = *Player::Instance();
    const int id = player.GetCurrentCannonID(CannonType::Artillery);
    for (int index = 0; index < UpgradeListCount; index++) {
        const UpgradeType part = CannonUpgradeTypes[index];
        std::vector<std::string> entries;
        for (const int level : CannonUpgradeLevels(id, part)) entries.push_back(LevelEntry(level));
        // Level 3 selects position 2, which is right as long as the levels of the part start at 1
        // and have no gaps.
        Fill(CannonUpgradeLists()[index], entries, player.GetUpgradeLevel(CannonType::Artillery, id, part) - 1);
    }
}

void UIMainMenuAdmin::LoadAAGuns() {
    std::vector<CannonData> guns = CannonsConfig::Instance()->GetData(CannonType::AAGun);
    // The same rule as for artillery: the sorted IDs must run from 1 for the position to match the
    // gun.
    std::ranges::sort(guns, {}, &CannonData::ID);
    std::vector<std::string> entries;
    for (const CannonData& gun : guns)
        entries.push_back(Text::Format("ID:{0} {1}", gun.ID(), gun.LocalizationKeyName()));
    Fill(dropdownAAGun, entries, Player::Instance()->GetCurrentCannonID(CannonType::AAGun) - 1);
    LoadAAGunUpgrades();
}

void UIMainMenuAdmin::LoadAAGunUpgrades() {
    Player& player = *Player::Instance();
    const int id = player.GetCurrentCannonID(CannonType::AAGun);
    // Unlike artillery, where each part has its own levels, the rows of an AA gun serve all five
    // lists, so the entries are built once. They keep the order of the rows, which must therefore
    // run upwards from level 1.
    std::vector<std::string> entries;
    for (const AAGunUpgradeRowData& row : AAGunUpgradeConfig::Instance()->GetUpgradesRowsData(id))
        entries.push_back(LevelEntry(row.upgradeLevel));
    for (int index = 0; index < UpgradeListCount; index++) {
        Fill(AAGunUpgradeLists()[index], entries,
             player.GetUpgradeLevel(CannonType::AAGun, id, AAGunUpgradeTypes[index]) - 1);
    }
}

void UIMainMenuAdmin::OnCannonDropdownChanged() {
    // The gun is set first, because LoadCannonUpgrades asks the player for the current gun. The
    // old part lists belong to the previous gun and have to be replaced.
    Player::Instance()->SetCurrentCannonID({CannonType::Artillery, dropdownCannon->Value() + 1});
    LoadCannonUpgrades();
}

void UIMainMenuAdmin::OnAAGunDropdownChanged() {
    Player::Instance()->SetCurrentCannonID({CannonType::AAGun, dropdownAAGun->Value() + 1});
    LoadAAGunUpgrades();
}

void UIMainMenuAdmin::OnCannonUpgradeDropdownChanged(int index) {
    const Ref<Dropdown> list = CannonUpgradeLists()[index];
    // A list showing the dash holds no level; without this check its position would be stored as
    // one for a part the gun does not have.
    if (!list->Interactable()) return;
    Player& player = *Player::Instance();
    // The inverse of the fill: position 2 stores level 3 for the gun that is current now.
    player.SetUpgradeLevel(CannonType::Artillery, player.GetCurrentCannonID(CannonType::Artillery),
                           CannonUpgradeTypes[index], list->Value() + 1);
}

void UIMainMenuAdmin::OnAAGunUpgradeDropdownChanged(int index) {
    const Ref<Dropdown> list = AAGunUpgradeLists()[index];
    // As for artillery, a list with nothing to choose must not write a level.
    if (!list->Interactable()) return;
    Player& player = *Player::Instance();
    player.SetUpgradeLevel(CannonType::AAGun, player.GetCurrentCannonID(CannonType::AAGun), AAGunUpgradeTypes[index],
                           list->Value() + 1);
}

void UIMainMenuAdmin::LoadPlayerStates() {
    // The store is initialised before its keys are read for the panel. The panel gets callbacks
    // for saving, loading and deleting, so these requests come back here.
    playerState->Init();
    playerStatePanel->Init(
        playerState->Keys(), [this](const std::string& name) { OnSavePlayerState(name); },
        [this](const SaveLoadPlayerStateKey& key) { OnLoadPlayerState(key); },
        [this](const SaveLoadPlayerStateKey& key) { OnDeletePlayerState(key); });
}

void UIMainMenuAdmin::OnSavePlayerState(const std::string& name) {
    playerState->Save(name);
    // The panel is handed the keys again after a save, so that its slots follow the store.
    playerStatePanel->UpdateSlots(playerState->Keys());
}

void UIMainMenuAdmin::OnLoadPlayerState(const SaveLoadPlayerStateKey& key) {
    // A state that cannot be loaded is reported in a dialog and the game state is left alone; the
    // menu is entered anew only after a successful load.
    try {
        playerState->Load(&key);
    } catch (const std::exception& failure) {
        Dialog::ShowSimpleMessage("Error", std::string("Can't load player state. Exception: ") + failure.what(), "Oк",
                                  false);
        return;
    }
    // Enters a new menu state, so that the menu starts over with the loaded player.
    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
}

void UIMainMenuAdmin::OnDeletePlayerState(const SaveLoadPlayerStateKey& key) {
    // The dialog answers later, possibly after this menu has gone, so the answer tests this
    // reference before using it. The key is captured by value for the same reason: the caller's
    // reference may no longer be valid by then.
    const Ref<UIMainMenuAdmin> self = this;
    Dialog::ShowDialog([name = key.name](UIDialog& dialog) { DialogPresets::InitAsDeletePlayerState(dialog, name); },
                       [self, key](DialogResult result) {
                           // An empty result counts as a refusal; nothing is deleted unless the Ok
                           // button was pressed.
                           if (!self || !result || !result->Is<Ok_DialogButton>()) return;
                           self->playerState->Delete(&key);
                           self->playerStatePanel->UpdateSlots(self->playerState->Keys());
                       });
}

}  // namespace GameCore::UI
