#include "shop/controllers/ResourcePromoController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "shop/items/ShopItemRecords.h"

using namespace Engine;

namespace Vuroza::Shop {

REGISTER_TYPE(ResourcePromoController, Component);

void ResourcePromoController::Init(std::vector<std::shared_ptr<const ShopItemData_ResourcePromo>> promoItems) {
    _promoItems = std::move(promoItems);
    LoadData();
}

void ResourcePromoController::LoadData() {
    _data = {};
    if (Preferences::HasKey(PrefsKey)) {
        if (const auto json = JSONObject::Parse(Preferences::GetString(PrefsKey))) {
            json->Read("CurrentIndex", _data.CurrentIndex);
            if (json->ContainsKey("ItemsData")) {
                for (const JSONValue& value : json->GetArray("ItemsData")) {
                    if (!value.IsObject()) continue;
                    const JSONObject item = value.AsObject();
                    ResourcePromoItem& promo = _data.ItemsData.emplace_back();
                    item.Read("Index", promo.Index);
                    item.Read("WasShown", promo.WasShown);
                    item.Read("WasBuy", promo.WasBuy);
                }
            }
        } else {
            Log::Error("The resource promotions are unreadable: {}", Text::Excerpt(Preferences::GetString(PrefsKey)));
        }
    }
    bool added = false;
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
    if (_data.CurrentIndex >= static_cast<int>(_promoItems.size())) return false;
    const auto found = std::ranges::find(_data.ItemsData, _data.CurrentIndex, &ResourcePromoItem::Index);
    return found != _data.ItemsData.end() && !found->WasBuy;
}

ResourcePromoController::ResourcePromoItem* ResourcePromoController::GetPromoItem() {
    const auto found = std::ranges::find(_data.ItemsData, _data.CurrentIndex, &ResourcePromoItem::Index);
    return found == _data.ItemsData.end() ? nullptr : &*found;
}

void ResourcePromoController::BuyPromo() {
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
