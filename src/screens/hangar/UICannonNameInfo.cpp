/*
 * Turns one gun's data row into label texts and a matching look. The string helpers build on each
 * other: GetRank gives the bare number or range, and the others put the word, the icon or both in
 * front of it. The three components take a row through SetData, write these strings to their
 * labels and switch between premium and regular. They keep no copy of the row, so SetData has to
 * be called again when the gun or its state changes.
 */
#include "screens/hangar/UICannonNameInfo.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/CannonConfigs.h"
#include "meta/upgrades/CannonData.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"
#include "ui/switchers/Switchers.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICannonNameInfo, Component);
REGISTER_TYPE(UICannonDescription, Component);
REGISTER_TYPE(UICannonNameHeader, Component);

// Reads only the first and last binding, so the list has to be in ascending order: 2, 3, 4 gives
// "2-4", a lone 2 gives "2", and an empty list gives an empty string.
std::string CannonDataStringHelper::GetRank(const CannonData& data) {
    if (data.CampaignsBindings.empty()) return {};
    if (data.CampaignsBindings.size() > 1)
        return fmt::format("{}-{}", data.CampaignsBindings.front(), data.CampaignsBindings.back());
    return std::to_string(data.CampaignsBindings.front());
}

std::string CannonDataStringHelper::GetRankFullName(const CannonData& data) {
    return Loc::Localized("Rank") + " " + GetRank(data);
}

// The icon is a rich text tag and not an image, so it can stand in the same label as the rank.
std::string CannonDataStringHelper::GetRegularRankIco() { return "<sprite=\"rank_regular\" index=0>"; }

std::string CannonDataStringHelper::GetPremiumRankIco() { return "<sprite=\"rank_premium\" index=0>"; }

std::string CannonDataStringHelper::GetRankIco(const CannonData& data) {
    return data.IsPremium ? GetPremiumRankIco() : GetRegularRankIco();
}

std::string CannonDataStringHelper::GetRankWithIcon(const CannonData& data) { return GetRankIco(data) + GetRank(data); }

std::string CannonDataStringHelper::GetRankFullNameWithIcon(const CannonData& data) {
    return GetRankIco(data) + GetRankFullName(data);
}

std::string CannonDataStringHelper::GetPremiumBonus(const CannonData& data) {
    // The row may be null, so both reads below test it first. A row of 10 with Income_Gold picks
    // the gold text with 10; a null row falls to the silver text.
    const CannonPremiumModifierData* modifier = CannonsPremiumModifiersConfig::Instance()->GetData(data.Key());
    // A gun that earns gold says so, as its card in the shop and its offer do.
    const bool gold = modifier && modifier->CannonPremiumModifier == ECannonPremiumModifier::Income_Gold;
    return Loc::Get(gold ? "UI/Premium.Feature.Gold" : "UI/Premium.Feature.Silver",
                    {{"plus", "+"}, {"value", modifier ? modifier->Value : 0}});
}

void UICannonNameInfo::Describe(Fields<UICannonNameInfo>& fields) {
    fields.Add("stateSwitcher", &UICannonNameInfo::stateSwitcher)
        .Required("nameLabel", &UICannonNameInfo::nameLabel)
        .Required("rankLabel", &UICannonNameInfo::rankLabel)
        .Add("rankFullName", &UICannonNameInfo::rankFullName)
        .Add("showRankIco", &UICannonNameInfo::showRankIco);
}

void UICannonNameInfo::SetData(const CannonData& data) {
    using namespace CannonDataStringHelper;
    if (stateSwitcher) stateSwitcher->Switch(data.IsPremium ? "Premium" : "Regular");
    nameLabel->SetTerm(data.LocalizationKeyName());
    // The two flags choose one of four forms. For rank 2 they give the icon with "Rank 2", "Rank
    // 2" alone, the icon with "2", or "2" alone. Both are true by default, so a scene that sets
    // neither gets the first form.
    if (rankFullName && showRankIco) {
        rankLabel->SetText(GetRankFullNameWithIcon(data));
    } else if (rankFullName) {
        rankLabel->SetText(GetRankFullName(data));
    } else if (showRankIco) {
        rankLabel->SetText(GetRankWithIcon(data));
    } else {
        rankLabel->SetText(GetRank(data));
    }
}

void UICannonDescription::Describe(Fields<UICannonDescription>& fields) {
    fields.Add("typeIcoSwitcher", &UICannonDescription::typeIcoSwitcher)
        .Add("typeImage", &UICannonDescription::typeImage)
        .Required("typeText", &UICannonDescription::typeText)
        .Required("rankText", &UICannonDescription::rankText)
        .Required("bonusText", &UICannonDescription::bonusText);
}

void UICannonDescription::SetData(const CannonData& data) {
    if (typeIcoSwitcher) typeIcoSwitcher->Switch(data.IsPremium ? "Premium" : "Regular");
    // The image is shown for premium guns only, whatever the switcher above has chosen for it.
    if (typeImage) typeImage->SetEnabled(data.IsPremium);
    typeText->SetColor(data.IsPremium ? Color::Black : Color::White);
    typeText->SetTerm(data.IsPremium ? "Premium" : "Vuroza.Regular");
    rankText->SetText(CannonDataStringHelper::GetRank(data));
    // Only a premium gun may reach GetPremiumBonus: a regular one without a bonus row would come
    // out as a silver bonus of 0 and not as the "none" text.
    bonusText->SetText(data.IsPremium ? CannonDataStringHelper::GetPremiumBonus(data)
                                      : Loc::Localized("UI/Vuroza.Feature.None"));
}

void UICannonNameHeader::Describe(Fields<UICannonNameHeader>& fields) {
    fields.Add("noneState", &UICannonNameHeader::noneState)
        .Add("premiumState", &UICannonNameHeader::premiumState)
        .Add("premiumMultipleState", &UICannonNameHeader::premiumMultipleState)
        .Add("lockedState", &UICannonNameHeader::lockedState)
        .Required("stateSwitcher", &UICannonNameHeader::stateSwitcher)
        .Required("rankText", &UICannonNameHeader::rankText)
        .Required("nameText", &UICannonNameHeader::nameText);
}

void UICannonNameHeader::SetData(const CannonData& data) {
    rankText->SetText(CannonDataStringHelper::GetRank(data));
    nameText->SetTerm(data.LocalizationKeyName());
    if (data.IsPremium) {
        stateSwitcher->Switch(data.IsMultipleCampaigns() ? premiumMultipleState : premiumState);
    } else {
        stateSwitcher->Switch(noneState);
    }
    // The same campaign number serves as both arguments.
    const int campaigns = CampaignManager::MaxCampaign();
    // This comes last because a gun that cannot be bought shows the locked look over the regular
    // or premium one chosen above.
    if (!data.IsAvailableToPurchase(campaigns, campaigns)) stateSwitcher->Switch(lockedState);
}

}  // namespace GameCore
