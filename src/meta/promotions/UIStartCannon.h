#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Label;
class SceneObject;
}  // namespace Engine

namespace Template::Shop::Impl::ShopItemPrices {
class IShopItemPrice_IAP;
}

namespace Vuroza::Shop {
class IShopItem_StartCannon;
}

namespace GameCore {

class UICommonButton;

/// A choice of first gun: the default one for silver or the special one for a store price, with a view that compares
/// their damage and the special gun's silver bonus.
class UIStartCannon : public UIElement {
public:
    static void Describe(Engine::Fields<UIStartCannon>& fields);

    void Initialize(int cannonResourceCost, std::shared_ptr<Vuroza::Shop::IShopItem_StartCannon> shopItem,
                    float defaultCannonDamage, float specialCannonDamage, float silverModifier,
                    std::function<void()> onBuyDefault, std::function<void()> onBuySpecial);
    void DeInitialize();
    void UpdateLocalizationUI();

    void SetDefaultWindow();
    /// Bound to the compare button.
    void OnSetCompareWindow() { SetComparedWindow(); }
    void SetComparedWindow();

protected:
    void OnDestroyed() override;

private:
    /// The offline price until the store knows its own.
    Engine::Routine SetSpecialPrice(std::shared_ptr<Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP> price);

    Engine::Ref<UICommonButton> purchaseDefaultButton;
    Engine::Ref<UICommonButton> purchaseSpecialButton;
    Engine::Ref<Engine::SceneObject> defaultWindow;
    Engine::Ref<Engine::SceneObject> comparedWindow;
    Engine::Ref<Engine::SceneObject> allButtons;
    Engine::Ref<Engine::Label> defaultCannonDamageText;
    Engine::Ref<Engine::Label> specialCannonText;
    std::vector<Engine::Ref<Engine::Label>> silverModifierText;
    Engine::Ref<Engine::SceneObject> isYooMoneyText;
    std::function<void()> _onBuyDefaultCannon;
    std::function<void()> _onBuySpecialCannon;
    float _defaultCannonDamage = 0;
    float _specialCannonDamage = 0;
    float _silverModifier = 0;
    Engine::RoutineHandle _priceRoutine;
};

}  // namespace GameCore
