#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "game/campaign/MissionKey.h"
#include "game/configs/SheetDataAsset.h"
#include "game/economy/Resource.h"

namespace GameCore {

/// One prize of a campaign's roulette. Only the campaign of the key is compared.
struct RouletteData : CampaignModeKey {
    static void Describe(Engine::Fields<RouletteData>& fields);

    std::string id;  ///< "silver", "gold", "energy", "experience" or "premium"
    int weight = 0;  ///< relative chance
    int value = 0;   ///< amount
};

/// The prizes of every campaign's roulette, in table order.
class RouletteGoogleConfig : public SheetDataAsset<RouletteGoogleConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/RouletteGoogleConfig"};
    /// The prize that the strip shows and that pays nothing.
    static constexpr std::string_view PaysNothing = "premium";

    /// Throws for a campaign without prizes.
    std::vector<RouletteData> GetDataList(int campaignId) const;
    /// A prize drawn by weight, with its index in `GetDataList`.
    std::pair<RouletteData, int> GetRandomWeightedData(int campaignId) const;
    /// The draw for a number in [0, total weight].
    static std::pair<RouletteData, int> PickWeighted(const std::vector<RouletteData>& rows, float r);
    /// Throws for `PaysNothing` and any unknown id.
    static ResourceType IdTo(const std::string& id);

private:
    /// A row whose id is no prize the window can pay is logged with its place and left out, so that the roulette
    /// draws among the others rather than failing once the window opens, after its lock has begun.
    void SetSheet(const Sheet& sheet) override;

    std::vector<RouletteData> rouletteDataList;
};

/// The icon of one kind of prize.
struct RouletteItemData {
    static void Describe(Engine::Fields<RouletteItemData>& fields);

    Engine::Sprite sprite;
    std::string id;
};

/// The icons of the prizes.
class RouletteItemsConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<RouletteItemsConfig>& fields);

    /// Throws a `DamagedFile` where a prize that the roulette can draw has no icon: cut short at an entry's end, the
    /// file would leave the roulette never offered.
    void OnLoaded() override;

    /// Throws for an id without an icon.
    const RouletteItemData& GetItemData(const std::string& id) const;

private:
    std::vector<RouletteItemData> rouletteItems;
};

}  // namespace GameCore
