/*
 * Draws one crew ability as the current ad offer and keeps it, with its period and use, in the
 * preferences. `TryGetTypeForAds` drives the cycle: when no ability is held or the period has run
 * out, it draws, clears the used mark, moves the period and saves. `CanUpgrade` and `MarkAsBuy`
 * work on the offer already held and never draw. The count of openings is independent of the
 * periods and survives a new draw.
 */
#include "meta/crew/CrewUpgradeAdsManager.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "meta/crew/CrewHelper.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view CrewUpgradeTimeKey = "CrewUpgradeTime";
constexpr std::string_view CrewUpgradeKey = "CrewUpgradeType";
constexpr std::string_view IsBuyKey = "CrewUpgradeIsBuy";
constexpr std::string_view CrewOpenCount = "CrewNotFirstOpen";
constexpr int OpeningsBeforeOffer = 2;

/// The next level of every ability that has one.
std::vector<CrewAbilityData> GetCrewAbilities() {
    std::vector<CrewAbilityData> nextLevels;
    for (const CrewAbilityType type : EnumValues<CrewAbilityType>()) {
        // The filter is needed because `GetNextLevelCrewAbilityData` gives the current row at the
        // top level, which would otherwise be offered again.
        if (!CrewHelper::IsMaxLevel(type)) nextLevels.push_back(CrewHelper::GetNextLevelCrewAbilityData(type));
    }
    return nextLevels;
}

// The weight is the inverse of the price: costs of 100 and 300 weigh 0.01 and about 0.0033, so the
// cheaper is drawn three times in four. The floor of 1 keeps a price of 0 from dividing by zero.
float WeightOf(const CrewAbilityData& row) { return 1.0f / static_cast<float>(std::max(row.ExpCost, 1)); }

std::optional<CrewAbilityType> GetUpgradeTypeForAds(const std::vector<CrewAbilityData>& rows) {
    if (rows.empty()) return std::nullopt;

    float totalWeight = 0;
    for (const CrewAbilityData& row : rows) totalWeight += WeightOf(row);

    float remaining = Random::Range(0.0f, totalWeight);
    for (const CrewAbilityData& row : rows) {
        remaining -= WeightOf(row);
        if (remaining <= 0) return row.crewAbilityType;
    }
    // Float rounding in the subtractions can leave a sliver above 0 after the last row, which then
    // takes the draw.
    return rows.back().crewAbilityType;
}

}  // namespace

REGISTER_TYPE(CrewUpgradeAdsManager, GameSingleton<CrewUpgradeAdsManager>);

void CrewUpgradeAdsManager::OnCreated() {
    GameSingleton::OnCreated();
    Load();
}

std::optional<CrewAbilityType> CrewUpgradeAdsManager::TryGetTypeForAds() {
    if (CanUpdate()) {
        _currentUpgradeType = GetUpgradeTypeForAds(GetCrewAbilities());
        _isBuy = false;
        UpdateTime();
        Save();
    }
    // A used offer stays hidden until the next draw clears the mark.
    return _isBuy ? std::nullopt : _currentUpgradeType;
}

bool CrewUpgradeAdsManager::CanUpgrade() const { return !_isBuy && _openCount >= OpeningsBeforeOffer; }

void CrewUpgradeAdsManager::MarkAsBuy() {
    _isBuy = true;
    Save();
}

void CrewUpgradeAdsManager::UpdateOpenCount() {
    // Counting stops at the threshold, so later openings cause no more saves.
    if (_openCount >= OpeningsBeforeOffer) return;
    ++_openCount;
    Save();
}

void CrewUpgradeAdsManager::AddTime(TimeSpan span) {
    // Moving the period's start back makes it look older, and the following call draws at once if
    // that carries it past its end.
    _lastUpdate -= span;
    TryGetTypeForAds();
    Save();
}

bool CrewUpgradeAdsManager::CanUpdate() const {
    return !_currentUpgradeType || (DateTime::Now() - _lastUpdate).TotalSeconds() > UpdateTimeInSec;
}

// Periods keep to the grid of the first one, however long the game was closed.
void CrewUpgradeAdsManager::UpdateTime() {
    const DateTime now = DateTime::Now();
    // If the last period began 10 hours ago, 36000 s leave a remainder of 7200, so the new one is
    // dated 2 hours back and ends in 2 hours. An unset date has no grid to keep, so its period
    // starts now.
    const double intoPeriod =
        _lastUpdate == DateTime() ? 0 : std::fmod((now - _lastUpdate).TotalSeconds(), UpdateTimeInSec);
    _lastUpdate = now.AddSeconds(-intoPeriod);
}

void CrewUpgradeAdsManager::Load() {
    if (!Preferences::HasKey(CrewUpgradeTimeKey)) {
        // Dated back by one whole period, so the remainder at the first draw is about 0 and the
        // first offer gets nearly its full time.
        _lastUpdate = DateTime::Now().AddSeconds(-UpdateTimeInSec);
        return;
    }
    const auto ticks = Text::ParseLong(Preferences::GetString(CrewUpgradeTimeKey));
    // The range is checked before a `DateTime` is built from the saved number.
    if (ticks && *ticks >= 0 && *ticks <= DateTime::MaxValue().Ticks()) {
        _lastUpdate = DateTime(*ticks, DateTimeKind::Local);
    } else {
        Preferences::ReportUnreadable(CrewUpgradeTimeKey, "date-time ticks", "unset, so that a new pick starts now");
    }
    const std::string type = Preferences::GetString(CrewUpgradeKey);
    _currentUpgradeType = ParseEnum<CrewAbilityType>(type);
    if (!_currentUpgradeType && !type.empty())
        Preferences::ReportUnreadable(CrewUpgradeKey, "a crew ability", "none, so that a new pick starts now");
    _isBuy = Preferences::GetInt(IsBuyKey, 0, 0, 1) > 0;
    _openCount = Preferences::GetInt(CrewOpenCount, 0, 0, OpeningsBeforeOffer);
}

void CrewUpgradeAdsManager::Save() const {
    Preferences::SetString(CrewUpgradeTimeKey, std::to_string(_lastUpdate.Ticks()));
    Preferences::SetString(CrewUpgradeKey, _currentUpgradeType ? EnumName(*_currentUpgradeType) : "");
    Preferences::SetInt(IsBuyKey, _isBuy ? 1 : 0);
    Preferences::SetInt(CrewOpenCount, _openCount);
}

}  // namespace GameCore
