#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Vuroza::Shop {

class ShopItemData_ResourcePromo;

/// Keeps, for each of the catalogue's resource promotions, whether it was shown and bought, under "ResourcePromo".
/// No promotion ever becomes active: the shop lists none and the lobby shows no banner for them.
class ResourcePromoController : public Engine::Component {
public:
    static constexpr std::string_view PrefsKey = "ResourcePromo";

    struct ResourcePromoItem {
        int Index = 0;
        bool WasShown = false;
        bool WasBuy = false;
    };

    struct ResourcePromoData {
        int CurrentIndex = 0;
        std::vector<ResourcePromoItem> ItemsData;
    };

    void Init(std::vector<std::shared_ptr<const ShopItemData_ResourcePromo>> promoItems);
    bool IsAvailable() const;
    ResourcePromoItem* GetPromoItem();
    /// Always none.
    std::shared_ptr<const ShopItemData_ResourcePromo> GetActivePromo() const { return nullptr; }
    bool ShouldDisplayBanner() const { return false; }
    void BuyPromo();
    void MarkAsShown();
    const ResourcePromoData& Data() const { return _data; }

    Engine::Event<ResourcePromoController*> OnStatusChanged;
    Engine::Event<> OnPromoBuy;

private:
    void LoadData();
    void SaveData() const;

    std::vector<std::shared_ptr<const ShopItemData_ResourcePromo>> _promoItems;
    ResourcePromoData _data;
};

}  // namespace Vuroza::Shop
