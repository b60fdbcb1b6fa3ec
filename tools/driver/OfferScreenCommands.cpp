/*
 * Brings up one of three offer windows by name. The command first runs the program until the lobby
 * state, the shop controller and its shop all exist, because the functions after that use them
 * without checking. The resource promotion goes through the shop's item list and a lobby
 * coroutine, while the other two windows are added as states of the main UI layer and then filled
 * with gun data.
 */
#include "battle/cannon/records/CannonCollection.h"
#include "driver/Driver.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/State_Menu.h"
#include "meta/promotions/UISpecialOffer_CloseDialog.h"
#include "meta/promotions/UIStartCannon.h"
#include "meta/upgrades/CannonData.h"
#include "screens/map/MapWidgets.h"
#include "shop/ShopController.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/items/ShopItems.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

// The lobby's offer windows that the campaign never opens, shown over the lobby to be looked at and tapped.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;
using Vuroza::Shop::ShopController;

constexpr double LobbyPatience = 60;  ///< s for the lobby and its shop to be up

std::shared_ptr<State_Menu> Lobby() {
    std::shared_ptr<State_Menu> lobby;
    const bool up = RunUntil(
        [&lobby] {
            // Stored anew on each poll, so the state returned is the one for which the whole
            // condition held.
            lobby = GameManager::CurrentState<State_Menu>();
            return lobby && ShopController::Instance() && ShopController::Instance()->Shop();
        },
        LobbyPatience);
    if (!up) throw Failure("the lobby is not up");
    return lobby;
}

/// An experience promotion as the catalogue would describe one; the shipped catalogue has none.
void ShowResourcePromo(const std::shared_ptr<State_Menu>& lobby) {
    const auto record = ContentNode::ParseYaml(
                            "{kind: ShopItemData_ResourcePromo, key: ironhowl.promo.exp01, index: 0, benefit: 40,"
                            " promoTitleKey: UI/Shop.Section.Experience, consumable: {kind: Experience, amount: 12500},"
                            " price: {kind: ShopItemPrice_IAP, iapKey: ironhowl.promo.exp01, offlinePrice: '$4.99'}}",
                            "driver")
                            .As<std::shared_ptr<Vuroza::Shop::ShopItemData_ResourcePromo>>();
    ShopController& controller = *ShopController::Instance();
    const auto item = std::make_shared<Vuroza::Shop::ShopItem_ResourcePromo>(Ref<Component>(&controller), record,
                                                                             controller.GetResourcePromoController());
    // The lobby's coroutine is passed no item, so the new one is put in the shop's list before the
    // coroutine starts.
    controller.Shop()->Items().Add(item);
    lobby->StartCoroutine(lobby->ShowResourcePromo());
}

// Returns the first item in shop order that implements the start cannon interface. It throws when
// there is none, so the caller can pass the result straight on.
std::shared_ptr<Vuroza::Shop::IShopItem_StartCannon> StartCannonItem() {
    for (const auto& item : ShopController::Instance()->Shop()->ShopItems()) {
        if (auto found = std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StartCannon>(item)) return found;
    }
    throw Failure("the shop has no start cannon");
}

/// Artillery gun 3 for silver against the start offer's gun 2.
void ShowStartCannon() {
    const auto layer = UIManager::MainLayer();
    // The state is added first because the element initialised below is fetched from this same
    // layer.
    layer->AddState(UIState::Of({UIKey<UIStartCannon>()}));
    // Gun 3 supplies the silver price and the first damage figure; gun 2 supplies the second
    // damage figure and the premium bonus.
    const CannonData standard = CannonsConfig::Instance()->GetData({CannonType::Artillery, 3});
    const CannonKey specialKey{CannonType::Artillery, 2};
    const CannonData special = CannonsConfig::Instance()->GetData(specialKey);
    // Both choice callbacks only write to the log, which shows which button was tapped.
    layer->GetElement<UIStartCannon>()->Initialize(
        standard.SoftCost, StartCannonItem(), static_cast<float>(standard.baseDamage),
        static_cast<float>(special.baseDamage),
        static_cast<float>(CannonsPremiumModifiersConfig::Instance()->GetBonusValue(specialKey)),
        [] { Log::Info("The default gun was chosen"); }, [] { Log::Info("The special gun was chosen"); });
}

// The wait for the lobby comes before the name is looked at, so even an unknown offer name is
// reported only once the lobby is up, or as a lobby failure after 60 seconds.
void ShowOffer(const Arguments& args) {
    const auto lobby = Lobby();
    const std::string& kind = args.Text(0);
    if (kind == "resource-promo") return ShowResourcePromo(lobby);
    if (kind == "start-cannon") return ShowStartCannon();
    if (kind == "close-dialog") {
        // As with the start cannon, the window's state has to be on the layer before its element
        // can be fetched and set up.
        UIManager::MainLayer()->AddState(UIState::Of({UIKey<UISpecialOffer_CloseDialog>()}));
        const CannonInfo& gun = CannonCollection::Get()->GetCannonInfo({CannonType::Artillery, 2});
        UIManager::MainLayer()->GetElement<UISpecialOffer_CloseDialog>()->CannonRepresentation()->Setup(
            gun.ShopPremiumIco(), gun.Name(), nullptr);
        return;
    }
    throw Failure("the offers are resource-promo, start-cannon and close-dialog");
}

}  // namespace

DRIVER_COMMAND("screen-offer", "resource-promo|start-cannon|close-dialog", ShowOffer);

}  // namespace Driver
