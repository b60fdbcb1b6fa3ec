#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/core/DateTime.h"
#include "game/campaign/MissionKey.h"
#include "game/configs/SheetDataAsset.h"
#include "game/economy/CostData.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// One promotion of a chain: a gun, its discounted price, and how long the offer lasts.
struct CannonPromoTemplateData : BaseCannonRowData {
    GameCore::DiscountCostData DiscountCostData;
    int durationInMinutes = 0;
};

/// The chain of guns offered from one mission on.
struct MissionPromotionData {
    GameCore::MissionKey MissionKey;
    std::vector<CannonPromoTemplateData> Cannons;
};

/// content/tables/CannonsPromoConditionsConfig.csv: a row is a gun of a mission's chain, in the chain's order.
class CannonsPromoConditionsConfig : public SheetDataAsset<CannonsPromoConditionsConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/CannonsPromoConditionsConfig"};

    /// The start offer's, in %: its store product is the gun at half price.
    int StartCannonOfferDiscount() const { return _startCannonOfferDiscount; }

    /// The last chain whose mission is not after the key, in the key's mode.
    const MissionPromotionData* GetAppropriateConditionData(const MissionKey& missionKey) const;
    /// The first gun of the applicable chain after the last one the player owns.
    std::optional<std::pair<MissionKey, CannonPromoTemplateData>> TryGetPromo(const MissionKey& missionKey) const;
    /// The first gun after `current` in that mission's chain that the player does not own.
    std::optional<CannonPromoTemplateData> GetNextPromo(const MissionKey& missionKey, CannonKey current) const;
    const CannonPromoTemplateData* GetCannonPromoData(const MissionKey& missionKey, CannonKey cannonKey) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<MissionPromotionData> promotionsData;
    int _startCannonOfferDiscount = 50;
};

/// What the shop and the hangar see of a running promotion.
struct CannonPromoData {
    GameCore::CannonKey CannonKey;
    GameCore::DiscountCostData DiscountCostData;
    std::function<Engine::TimeSpan()> TimeRemaining;
};

/// Runs at most one timed discount on a premium gun, saved under "CannonsPromo". Each ends when the gun is bought, its
/// time runs out or a later mission's chain applies, and then the next gun of its chain is offered.
class CannonsPromoManager : public GameSingleton<CannonsPromoManager> {
public:
    static constexpr std::string_view PREFS_KEY = "CannonsPromo";
    static constexpr int MinMissionForShowInLobby = 9;

    using TimeLeftFunction = std::function<Engine::TimeSpan()>;
    static inline Engine::Static<Engine::Event<const CannonPromoTemplateData&, TimeLeftFunction>> OnSetupPromo;
    /// The gun, and whether it was bought.
    static inline Engine::Static<Engine::Event<CannonKey, bool>> OnComplete;

    struct CannonPromoSaveData {
        CannonKey Key() const { return {cannonType, cannonID}; }
        bool IsCompleteByTimer() const { return Engine::DateTime::Now() >= end; }
        Engine::TimeSpan TimeLeft() const;

        GameCore::MissionKey missionKey;
        CannonType cannonType = CannonType::Artillery;
        int cannonID = 0;
        Engine::DateTime end;  ///< local
        bool isComplete = false;
        bool isShownBanner = false;
    };

    static Engine::Ref<CannonsPromoConditionsConfig> ConditionsConfig() {
        return CannonsPromoConditionsConfig::Instance();
    }

    bool IsCurrentPromoActive() const { return _currentPromoTemplateData.has_value(); }
    const std::optional<CannonPromoTemplateData>& CurrentPromoTemplateData() const { return _currentPromoTemplateData; }
    bool ShouldDisplayBanner() const;
    bool CanShowLobbyBadge() const;
    static int CurrentMissionLevel();
    Engine::TimeSpan TimeLeft() const;

    bool TryToSetup(const MissionKey& missionKey);
    std::optional<CannonPromoData> HasAnyPromo() const;
    std::optional<CannonPromoData> GetCurrentPromoData(CannonKey cannonKey) const;
    void SetShouldDisplayBanner();
    void AddTime(Engine::TimeSpan span);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;

    void Load();
    void Save() const;
    void SetupNewPromo(const MissionKey& missionKey, const CannonPromoTemplateData& promo);
    void SetupPromo(const CannonPromoTemplateData& promo);
    void CompleteCurrentPromo(bool acquired);
    bool TryToSetupNextPromo(const MissionKey& missionKey, CannonKey current);
    /// A running offer ends no later than its own duration from now.
    void HoldToItsDuration();
    void OnCannonAcquired(CannonKey key);
    void OnProgressChanged();
    /// The countdown of the gun's offer: no time once that offer has ended, whichever offer runs after it.
    TimeLeftFunction CountdownOf(CannonKey key) const;

    std::optional<CannonPromoSaveData> currentPromoData;
    std::optional<CannonPromoTemplateData> _currentPromoTemplateData;
};

}  // namespace GameCore
