#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "meta/crew/CrewTypes.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// Every four hours, offers one level of one crew ability for watching an ad. Cheap levels are offered more often.
class CrewUpgradeAdsManager : public GameSingleton<CrewUpgradeAdsManager> {
public:
    static constexpr int UpdateTimeInSec = 14400;

    /// The ability on offer, picked anew when that is due. None once the offer is used, or when all are at their top.
    std::optional<CrewAbilityType> TryGetTypeForAds();
    /// The offer is unused and the crew screen has been opened twice.
    bool CanUpgrade() const;
    void MarkAsBuy();

    int OpenCount() const { return _openCount; }
    /// Counts an opening of the crew screen.
    void UpdateOpenCount();

    /// For developers: brings the next pick nearer.
    void AddTime(Engine::TimeSpan span);

private:
    void OnCreated() override;

    void Load();
    void Save() const;
    bool CanUpdate() const;
    void UpdateTime();

    std::optional<CrewAbilityType> _currentUpgradeType;
    Engine::DateTime _lastUpdate;  ///< the start of the current period, local
    bool _isBuy = false;
    int _openCount = 0;
};

}  // namespace GameCore
