#pragma once

#include <optional>

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/graphics/Sprite.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/EconomyConfigs.h"
#include "game/flow/mission/MissionResultArgs.h"
#include "meta/daily/DailyGiftConfig.h"
#include "ui/elements/UIState.h"

namespace GameCore {
class CannonBase;
class IPvpMatchContext;
class PvpMatchResult_Finish;
}  // namespace GameCore

namespace Vuroza::Shop {
class IShopItem_Resource;
}

/// The game's named screen states, for the main layer. Each call builds a new one.
///
/// A header is set up in a state's customisation, so that closing a popup gives the screen below its header back.
/// Each group below is defined in the file of catalogue/ that its heading names.
namespace GameCore::UIStateCollection {

// The lobby, the hangar and the crew (HangarStates.cpp)

UIStatePtr HangarMain();
/// The header's close goes back to the lobby, which reopens the states.
UIStatePtr HangarCannon(std::vector<UIStatePtr> statesToReopen);
UIStatePtr HangarCannonUpgrade(std::vector<UIStatePtr> statesToReopen);
UIStatePtr HangarCrew(std::vector<UIStatePtr> statesToReopen);
/// The header shows the wallet without the refund, which flies to it when the window closes.
UIStatePtr CrewRefund(ResourcePack refund);

// The map and the windows that announce progress (MapStates.cpp)

/// The campaign map; each time it is added it shows the windows that earlier missions left for it.
UIStatePtr Map();
UIStatePtr CampaignUnlocked();
/// The whole game is won.
UIStatePtr Congratulations();
UIStatePtr MissionUnlocked(MissionMode mode);
/// The new level's reward, which flies into the header.
UIStatePtr PlayerLevelReward(ResourcePack rewardPack);
UIStatePtr CannonUnlocked(std::string cannonName, Engine::Sprite cannonSprite);
UIStatePtr CannonUnlocked(CannonKey key);

// Update and rating (ServiceStates.cpp)

/// For the cover layer.
UIStatePtr GameVersionDialog();
UIStatePtr RateUs(CampaignManager::RateUsTry rateUsTry);

// The shop (ShopScreenStates.cpp), purchases (ShopStates.cpp) and energy (EnergyStates.cpp)

/// The shop under a header with its title, bound to the shop the first time.
UIStatePtr Shop_Cannon();
/// Packs of a resource that a purchase lacks.
UIStatePtr ResourceBuy(ResourceType resourceType, std::vector<std::shared_ptr<Vuroza::Shop::IShopItem_Resource>> items,
                       int64_t lacksAmount);
/// One pack of gold or silver offered for its price.
UIStatePtr NotEnoughResource(std::shared_ptr<Vuroza::Shop::IShopItem_Resource> offer, std::string priceString);
/// What a purchase delivered, under a header without buttons, so that the resources can fly to it.
UIStatePtr PurchaseReward();
/// Covers the screen while the store takes a payment.
UIStatePtr ShopTransactionLoading();
/// The energy refill over the screen, with the counters at the right.
UIStatePtr EnergyBuy();

// Lobby offers and the subscription (OfferStates.cpp): the lobby fills a banner before it adds the state.

UIStatePtr StarterPackBanner();
UIStatePtr NoADSBanner();
UIStatePtr ResourcePromoBanner();
UIStatePtr CannonOfferBanner();
/// The once-in-a-life offer of gun 2, which the lobby opens by itself.
UIStatePtr StartCannonOffer();
/// The subscription's periods and price, under the header's counters.
UIStatePtr PremiumSubscription();
/// The subscription was bought.
UIStatePtr SubscriptionPurchaseReward();

// Daily gifts and the roulette (GiftStates.cpp)

/// The week of daily gifts over a backdrop; the header stays as the state below set it.
UIStatePtr DailyGift(std::vector<DailyGiftData> gifts, bool canGetAward, std::function<void()> onGetAward);
/// The prize strip, with the header's counters only.
UIStatePtr Roulette();

// Battle (BattleStates.cpp)

/// The pause menu and the message line, which stay while the gun's controls come and go.
UIStatePtr BattleStateBase();
/// The gun's controls, bound to it as the state is added. Only the field gun has them: any other gun throws.
UIStatePtr UICannon(const Engine::Ref<CannonBase>& cannon, MissionMode mode, bool isRestart);

// For testers (AdminStates.cpp)

/// The admin main menu under a header with its title, whose back button closes it.
UIStatePtr MainMenuAdmin();

// A mission's end (MissionEndStates.cpp)

/// The result screen over the battle, with the header showing the wallet without what is about to fly in: the merged
/// pack (or else the mission's own), and, when the level-up check says so, the reward of a level reached and not yet
/// shown. The check is asked once the pay has reached its level.
UIStatePtr MissionEnd(MissionData missionData, CannonKey cannonKey, bool isVictory, ResourcePack missionRewardPack,
                      std::optional<ResourcePack> mergedPack, std::function<void(MissionResultArgs)> continueAction,
                      std::function<void()> replayAction, std::function<bool()> canReplay, bool allowDoubleReward,
                      std::function<bool()> isLevelUp);
/// Why the mission was lost, over a backdrop that darkens slowly.
UIStatePtr MissionReasonDefeat();
/// Why the mission was lost, with the offer of a second chance.
UIStatePtr MissionReasonDefeatWithRestart();
/// The places and reward of a finished duel, with the header showing the wallet without the reward (and, when the
/// level-up check says so, the reward of a level reached and not yet shown), its background kept.
UIStatePtr PvpResult(std::shared_ptr<const PvpMatchResult_Finish> result, std::function<bool()> isLevelUp);

// A duel's battle (PvpStates.cpp)

/// The duel's variant of the gun's controls and the names over the enemy guns, bound to the gun and the match as the
/// state is added. Only the field gun has them: any other gun throws.
UIStatePtr UICannonPvp(const Engine::Ref<CannonBase>& cannon, const Engine::Ref<IPvpMatchContext>& matchContext,
                       std::function<void()> onAdminReduceTime);
/// The countdown while the player's gun moves to another position.
UIStatePtr UICannonTransition(float transitionTimeSec);
/// The countdown while the player's gun is destroyed, with its return for gold; the gold shown is the wallet's when
/// the state is added.
UIStatePtr UIPvpRespawn(float respawnTimeSec, ResourcePack price, std::function<bool()> buyRespawn);

}  // namespace GameCore::UIStateCollection
