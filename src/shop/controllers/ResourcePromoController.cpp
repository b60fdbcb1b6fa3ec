/*
 * Keeps a shown and a bought flag for each promotion, matched to the catalogue by Index, and
 * stores them as one JSON preference. Init takes the promotions, loads the saved flags and adds an
 * entry for each promotion that has none. The queries and the marks then work on the entry whose
 * Index equals CurrentIndex, which comes from the save and is not moved on here.
 */
#include "shop/controllers/ResourcePromoController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "shop/items/ShopItemRecords.h"

using namespace Engine;
namespace SavedRecord = GameCore::SavedRecord;

namespace Vuroza::Shop {

REGISTER_TYPE(ResourcePromoController, Component);

void ResourcePromoController::Init(std::vector<std::shared_ptr<const ShopItemData_ResourcePromo>> promoItems) {
    _promoItems = std::move(promoItems);
    LoadData();
}

void ResourcePromoController::LoadData() {
    // Starting from empty keeps a second Init from appending the saved entries twice.
    _data = {};
    // Each member and each promotion is read or skipped by itself.
    SavedRecord::Load(PrefsKey, [this](const JSONObject& json) {
        SavedRecord::Read(json, "CurrentIndex", _data.CurrentIndex, 0, SavedRecord::MaxCount);
        SavedRecord::Read(json, "ItemsData", [this](const JSONValue& items) {
            SavedRecord::ReadElements(items, [this](const JSONValue& value) {
                const JSONObject item = value.AsObject();
                ResourcePromoItem promo;
                SavedRecord::Read(item, "Index", promo.Index, 0, SavedRecord::MaxCount);
                SavedRecord::Read(item, "WasShown", promo.WasShown);
                SavedRecord::Read(item, "WasBuy", promo.WasBuy);
                _data.ItemsData.push_back(promo);
            });
        });
    });
    bool added = false;
    // With 0 and 1 saved and 0, 1 and 2 in the catalogue, only 2 is added, neither shown nor
    // bought. Entries whose promotion has left the catalogue stay.
    for (const auto& record : _promoItems) {
        const bool known =
            std::ranges::any_of(_data.ItemsData, [&](const auto& item) { return item.Index == record->Index(); });
        if (known) continue;
        _data.ItemsData.push_back({record->Index(), false, false});
        added = true;
    }
    if (added) SaveData();
}

bool ResourcePromoController::IsAvailable() const {
    // The count is checked first: with three promotions a CurrentIndex of 3 is unavailable, even
    // if an old entry with that Index is still saved.
    if (_data.CurrentIndex >= static_cast<int>(_promoItems.size())) return false;
    const auto found = std::ranges::find(_data.ItemsData, _data.CurrentIndex, &ResourcePromoItem::Index);
    return found != _data.ItemsData.end() && !found->WasBuy;
}

ResourcePromoController::ResourcePromoItem* ResourcePromoController::GetPromoItem() {
    const auto found = std::ranges::find(_data.ItemsData, _data.CurrentIndex, &ResourcePromoItem::Index);
    // Points into ItemsData, so it must not be kept across another Init, which rebuilds that
    // vector.
    return found == _data.ItemsData.end() ? nullptr : &*found;
}

void ResourcePromoController::BuyPromo() {
    // Raised before the entry is marked, so listeners still find it unbought, and raised even when
    // no entry matches.
    OnPromoBuy.Raise();
    if (auto* item = GetPromoItem()) {
        item->WasBuy = true;
        SaveData();
    }
}

void ResourcePromoController::MarkAsShown() {
    if (auto* item = GetPromoItem()) {
        item->WasShown = true;
        SaveData();
    }
}

void ResourcePromoController::SaveData() const {
    JSONArray items;
    for (const auto& item : _data.ItemsData) {
        items.emplace_back(JSONObject{{"Index", item.Index}, {"WasShown", item.WasShown}, {"WasBuy", item.WasBuy}});
    }
    Preferences::SetString(PrefsKey, JSONObject{{"CurrentIndex", _data.CurrentIndex}, {"ItemsData", items}}.ToString());
}

}  // namespace Vuroza::Shop
