#include "meta/roulette/RouletteConfig.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace GameCore {

REGISTER_SHEET(RouletteGoogleConfig);
REGISTER_TYPE(RouletteItemsConfig, Engine::DataAsset);

void RouletteData::Describe(Engine::Fields<RouletteData>& fields) {
    fields.Required("campaign", static_cast<int RouletteData::*>(&RouletteData::campaign))
        .Add("missionMode", static_cast<MissionMode RouletteData::*>(&RouletteData::missionMode))
        .Required("id", &RouletteData::id)
        .Required("weight", &RouletteData::weight)
        .Required("value", &RouletteData::value);
}

std::vector<RouletteData> RouletteGoogleConfig::GetDataList(int campaignId) const {
    auto rows =
        RowsWhere(rouletteDataList, [campaignId](const RouletteData& row) { return row.campaign == campaignId; });
    if (rows.empty())
        throw std::runtime_error(Engine::Text::Format("Data for provided id:{0} doesn't exist", campaignId));
    return rows;
}

std::pair<RouletteData, int> RouletteGoogleConfig::GetRandomWeightedData(int campaignId) const {
    const auto rows = GetDataList(campaignId);
    int total = 0;
    for (const RouletteData& row : rows) total += row.weight;
    return PickWeighted(rows, Engine::Random::Range(0.0f, static_cast<float>(total)));
}

std::pair<RouletteData, int> RouletteGoogleConfig::PickWeighted(const std::vector<RouletteData>& rows, float r) {
    int sum = 0;
    for (int i = 0; i < std::ssize(rows); ++i) {
        sum += rows[i].weight;
        if (static_cast<float>(sum) >= r) return {rows[i], i};
    }
    return {rows.back(), static_cast<int>(rows.size()) - 1};
}

ResourceType RouletteGoogleConfig::IdTo(const std::string& id) {
    if (id == "silver") return ResourceType::SoftCurrency;
    if (id == "gold") return ResourceType::HardCurrency;
    if (id == "energy") return ResourceType::EnergyCurrency;
    if (id == "experience") return ResourceType::PlayerEXP;
    throw std::logic_error(fmt::format("No resource for the roulette prize \"{}\"", id));
}

void RouletteItemData::Describe(Engine::Fields<RouletteItemData>& fields) {
    fields.Required("sprite", &RouletteItemData::sprite).Required("id", &RouletteItemData::id);
}

void RouletteItemsConfig::Describe(Engine::Fields<RouletteItemsConfig>& fields) {
    fields.Required("rouletteItems", &RouletteItemsConfig::rouletteItems);
}

const RouletteItemData& RouletteItemsConfig::GetItemData(const std::string& id) const {
    const RouletteItemData* item = FindRow(rouletteItems, id, &RouletteItemData::id);
    if (!item) throw std::runtime_error("Provided " + id + " doesn't exist");
    return *item;
}

}  // namespace GameCore
