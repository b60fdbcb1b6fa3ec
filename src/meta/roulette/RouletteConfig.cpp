/*
 * Holds the roulette's prize table, draws from it by weight and maps prize ids to resources and
 * icons. SetSheet drops rows with unknown ids while loading, GetDataList selects one campaign's
 * rows, and GetRandomWeightedData draws among them through PickWeighted. The Paid table below ties
 * the parts together: it decides which rows are kept, what IdTo returns and which icons OnLoaded
 * demands, so a new paid prize needs an entry there and an icon as well.
 */
#include "meta/roulette/RouletteConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace GameCore {

REGISTER_SHEET(RouletteGoogleConfig);
REGISTER_TYPE(RouletteItemsConfig, Engine::DataAsset);

void RouletteData::Describe(Engine::Fields<RouletteData>& fields) {
    // The campaign and mission mode are inherited, so their plain member pointers belong to the
    // base type; the casts turn them into pointers to members of RouletteData, like the others in
    // the chain.
    fields.Required("campaign", static_cast<int RouletteData::*>(&RouletteData::campaign))
        .Add("missionMode", static_cast<MissionMode RouletteData::*>(&RouletteData::missionMode))
        .Required("id", &RouletteData::id)
        .Required("weight", &RouletteData::weight)
        .Required("value", &RouletteData::value)
        .NotBelow(0);
}

std::vector<RouletteData> RouletteGoogleConfig::GetDataList(int campaignId) const {
    auto rows =
        RowsWhere(rouletteDataList, [campaignId](const RouletteData& row) { return row.campaign == campaignId; });
    // Callers may therefore rely on at least one row, which PickWeighted needs.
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

// Returns the first row whose running sum of weights reaches r. With weights 50, 30 and 20 the
// sums are 50, 80 and 100: r = 60 passes the first and yields index 1, while r = 50 still yields
// index 0.
std::pair<RouletteData, int> RouletteGoogleConfig::PickWeighted(const std::vector<RouletteData>& rows, float r) {
    int sum = 0;
    for (int i = 0; i < std::ssize(rows); ++i) {
        sum += rows[i].weight;
        if (static_cast<float>(sum) >= r) return {rows[i], i};
    }
    // Reached only when r exceeds the total weight. The list must not be empty, since back() has
    // no element to return then.
    return {rows.back(), static_cast<int>(rows.size()) - 1};
}

namespace {

constexpr std::pair<std::string_view, ResourceType> Paid[] = {{"silver", ResourceType::SoftCurrency},
                                                              {"gold", ResourceType::HardCurrency},
                                                              {"energy", ResourceType::EnergyCurrency},
                                                              {"experience", ResourceType::PlayerEXP}};

// The pointer refers into the constant table and stays valid; null means that the id pays no
// resource.
const ResourceType* PaidFor(std::string_view id) {
    const auto* found = std::ranges::find(Paid, id, &std::pair<std::string_view, ResourceType>::first);
    return found == std::end(Paid) ? nullptr : &found->second;
}

}  // namespace

ResourceType RouletteGoogleConfig::IdTo(const std::string& id) {
    if (const ResourceType* type = PaidFor(id)) return *type;
    throw std::logic_error(fmt::format("No resource for the roulette prize \"{}\"", id));
}

void RouletteGoogleConfig::SetSheet(const Sheet& sheet) {
    // A sheet set again replaces the old rows instead of adding to them.
    rouletteDataList.clear();
    for (const Engine::ContentNode& node : sheet) {
        RouletteData row = node.As<RouletteData>();
        // The prize that pays nothing is absent from Paid, so it has to be let through by name.
        if (row.id != PaysNothing && !PaidFor(row.id)) {
            Engine::Log::Error("{}: the roulette has no prize '{}'; the row is left out", node["id"].Where(), row.id);
            continue;
        }
        rouletteDataList.push_back(std::move(row));
    }
}

void RouletteItemData::Describe(Engine::Fields<RouletteItemData>& fields) {
    fields.Required("sprite", &RouletteItemData::sprite).Required("id", &RouletteItemData::id);
}

void RouletteItemsConfig::Describe(Engine::Fields<RouletteItemsConfig>& fields) {
    fields.Required("rouletteItems", &RouletteItemsConfig::rouletteItems);
}

// Checks every id that SetSheet can let through, so a missing icon shows at loading and not in the
// middle of a spin.
void RouletteItemsConfig::OnLoaded() {
    std::vector<std::string_view> prizes;
    for (const auto& [id, type] : Paid) prizes.push_back(id);
    prizes.push_back(RouletteGoogleConfig::PaysNothing);
    for (const std::string_view id : prizes) {
        if (FindRow(rouletteItems, std::string(id), &RouletteItemData::id)) continue;
        throw Engine::DamagedFile(fmt::format(
            "content/configs/registry/RouletteItemsConfig.yaml: no entry for '{}'; is the file cut short?", id));
    }
}

// The reference points into this config's own list, so it must not outlive the config.
const RouletteItemData& RouletteItemsConfig::GetItemData(const std::string& id) const {
    const RouletteItemData* item = FindRow(rouletteItems, id, &RouletteItemData::id);
    if (!item) throw std::runtime_error("Provided " + id + " doesn't exist");
    return *item;
}

}  // namespace GameCore
