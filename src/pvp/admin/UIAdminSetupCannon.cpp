/*
 * Fills a drop-down with the artillery guns and, for the chosen gun, pairs its upgradable parts
 * with a fixed set of level rows. Choosing a gun, or a call to Set, runs LoadUpgrades, which
 * rebuilds those pairs; GetSelectedCannonUpgrades later reads the levels back through them. Guns
 * and levels are both counted from 1 while drop-down options are counted from 0, so values shift
 * by one on the way in and out.
 */
#include "pvp/admin/UIAdminSetupCannon.h"

#include <algorithm>

#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "meta/upgrades/UpgradeTables.h"
#include "toolkit/text/Loc.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UI {
namespace {

// Sorted so that option i is the gun with ID i + 1. The rest of the class relies on this, so the
// IDs must run from 1 without gaps.
std::vector<CannonData> ArtilleryByID() {
    std::vector<CannonData> cannons = CannonsConfig::Instance()->GetData(CannonType::Artillery);
    std::ranges::stable_sort(cannons, {}, &CannonData::ID);
    return cannons;
}

}  // namespace

REGISTER_TYPE(UIAdminSetupCannon, Component);

void UIAdminSetupCannon::UIUpgrade::Describe(Fields<UIUpgrade>& fields) {
    fields.Required("UpgradeNameText", &UIUpgrade::UpgradeNameText)
        .Required("UpgradeLevelDropdown", &UIUpgrade::UpgradeLevelDropdown);
}

void UIAdminSetupCannon::Describe(Fields<UIAdminSetupCannon>& fields) {
    fields.Required("dropdownCannon", &UIAdminSetupCannon::_dropdownCannon)
        .Add("upgradeViews", &UIAdminSetupCannon::_upgradeViews);
}

void UIAdminSetupCannon::OnCreated() {
    std::vector<std::string> options;
    for (const CannonData& cannon : ArtilleryByID()) {
        options.push_back(Text::Format("ID:{0} {1}", cannon.ID(), Loc::Localized(cannon.LocalizationKeyName())));
    }
    _dropdownCannon->ClearOptions();
    _dropdownCannon->AddOptions(options);
    const int current = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    // Gun 3 is option 2. The rows are filled by the explicit LoadUpgrades call below, not by a
    // change event.
    _dropdownCannon->SetValueWithoutNotify(current - 1);
    _dropdownCannon->OnChanged.Subscribe(this, &UIAdminSetupCannon::OnCannonChanged);
    LoadUpgrades(_dropdownCannon->Value() + 1, nullptr);
}

void UIAdminSetupCannon::OnCannonChanged(int index) { LoadUpgrades(index + 1, nullptr); }

// Parts keep the order in which the gun's rows first name them, and part i goes to view i.
void UIAdminSetupCannon::LoadUpgrades(int cannonId, const UpgradesLevels* levels) {
    // Pairs of the previous gun must go first, or GetSelectedCannonUpgrades would also return that
    // gun's parts.
    _upgradeTypesAndViews.clear();
    std::vector<UpgradeType> types;
    for (const CannonUpgradeRowData& row : CannonUpgradeConfig::Instance()->Upgrades()) {
        // The table can name a part of the same gun in several rows; it gets one view.
        if (row.cannonID == cannonId && std::ranges::find(types, row.upgradeType) == types.end()) {
            types.push_back(row.upgradeType);
        }
    }
    // Stops at the shorter list, so neither is indexed past its end.
    const size_t pairs = std::min(types.size(), _upgradeViews.size());
    for (size_t i = 0; i < pairs; ++i) {
        const UpgradeType type = types[i];
        const UIUpgrade& view = _upgradeViews[i];
        view.UpgradeNameText->SetText(EnumName(type));
        std::vector<std::string> options;
        const int maxLevel = UpgradeHelper::MaxUpgradeLevel(CannonType::Artillery, cannonId, type);
        // The label shows the option's index, not the level it stands for: with a maximum of 3 the
        // options read 0, 1 and 2 and mean levels 1, 2 and 3.
        for (int n = 0; n < maxLevel; ++n) options.push_back(Text::Format("lvl: {0}", n));
        view.UpgradeLevelDropdown->ClearOptions();
        view.UpgradeLevelDropdown->AddOptions(options);
        // Given levels need an entry for each part paired here, as at() does not add a missing
        // one.
        const int level =
            levels ? levels->at(type) : Player::Instance()->GetUpgradeLevel(CannonType::Artillery, cannonId, type);
        view.UpgradeLevelDropdown->SetValueWithoutNotify(level - 1);
        // The pointer leads into _upgradeViews, so that vector must not grow or shrink while the
        // pairs are in use.
        _upgradeTypesAndViews.emplace_back(type, &view);
    }
}

// The gun is selected silently, as OnCannonChanged would fill the rows with the player's saved
// levels instead of the given ones.
void UIAdminSetupCannon::Set(const CannonData& cannonData, const UpgradesLevels& upgrades) {
    _dropdownCannon->SetValueWithoutNotify(cannonData.ID() - 1);
    LoadUpgrades(cannonData.ID(), &upgrades);
}

CannonData UIAdminSetupCannon::GetSelectedCannonData() const {
    return CannonsConfig::Instance()->GetData(CannonType::Artillery, _dropdownCannon->Value() + 1);
}

// Holds just the parts that were paired with a view; option 4 comes back as level 5.
UpgradesLevels UIAdminSetupCannon::GetSelectedCannonUpgrades() const {
    UpgradesLevels levels;
    for (const auto& [type, view] : _upgradeTypesAndViews) levels[type] = view->UpgradeLevelDropdown->Value() + 1;
    return levels;
}

}  // namespace Vuroza::UI
