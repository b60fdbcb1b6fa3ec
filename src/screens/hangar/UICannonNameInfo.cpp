#include "screens/hangar/UICannonNameInfo.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "meta/upgrades/CannonData.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICannonNameInfo, Component);

std::string CannonDataStringHelper::GetRank(const CannonData& data) {
    if (data.CampaignsBindings.empty()) return {};
    if (data.CampaignsBindings.size() > 1)
        return fmt::format("{}-{}", data.CampaignsBindings.front(), data.CampaignsBindings.back());
    return std::to_string(data.CampaignsBindings.front());
}

std::string CannonDataStringHelper::GetRankFullName(const CannonData& data) {
    return Loc::Localized("Rank") + " " + GetRank(data);
}

std::string CannonDataStringHelper::GetRegularRankIco() { return "<sprite=\"rank_regular\" index=0>"; }

std::string CannonDataStringHelper::GetPremiumRankIco() { return "<sprite=\"rank_premium\" index=0>"; }

std::string CannonDataStringHelper::GetRankIco(const CannonData& data) {
    return data.IsPremium ? GetPremiumRankIco() : GetRegularRankIco();
}

std::string CannonDataStringHelper::GetRankWithIcon(const CannonData& data) { return GetRankIco(data) + GetRank(data); }

std::string CannonDataStringHelper::GetRankFullNameWithIcon(const CannonData& data) {
    return GetRankIco(data) + GetRankFullName(data);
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
    nameLabel->SetText(Loc::Localized(data.LocalizationKeyName()));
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

}  // namespace GameCore
