/*
 * Keeps one regeneration period running while the energy is below its cap, and pays out the units
 * that come due. The amount itself lives in the player's resources; the manager holds only the
 * time of the next unit and a flag that a period is running. OnFrame starts periods and pays
 * during play, while Load pays for the time away from the saved next time, at the start and on
 * each return from the background. Changes of the energy come back through OnEnergyChanged, which
 * ends the period at the cap and renews the notification.
 */
#include "meta/energy/EnergyManager.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/configs/EconomyConfigs.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "meta/premium/SubscriptionController.h"
#include "services/analytics/notifications/PushNotificationController.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/TimeService.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view NextTimeMember = "NextRegenerationTime";

Resource& Energy() { return Player::Resources()[ResourceType::EnergyCurrency]; }

}  // namespace

REGISTER_TYPE(EnergyManager, GameSingleton<EnergyManager>);

void EnergyManager::Describe(Fields<EnergyManager>& fields) {
    // The cap and the period's length are read straight through this reference, hence required.
    fields.Required("energyData", &EnergyManager::_energyData);
}

void EnergyManager::OnEnabled() {
    ListenToSeconds();
    Energy().OnChanged.Subscribe(this, &EnergyManager::OnEnergyChanged);
}

void EnergyManager::OnStarted() {
    // The time service may stand later in the scene.
    ListenToSeconds();
    // Gives Load a defined time to save when the energy is full. Without a saved record it stays,
    // and the first frame below the cap starts a whole period.
    _nextRegenerationTime = DateTime::Now();
    Load();
}

void EnergyManager::OnDisabled() {
    Unsubscribe(TimeService::Instance(), &TimeService::OnOneSyncedSecondUnscaledTickedEvent, this,
                &EnergyManager::RaiseTimeLeft);
    Energy().OnChanged.Unsubscribe(this, &EnergyManager::OnEnergyChanged);
}

// Runs on enabling and again on start, so it drops the earlier subscription first; otherwise each
// second would be raised twice.
void EnergyManager::ListenToSeconds() {
    const auto time = TimeService::Instance();
    if (!time) return;
    time->OnOneSyncedSecondUnscaledTickedEvent.UnsubscribeAll(this);
    time->OnOneSyncedSecondUnscaledTickedEvent.Subscribe(this, &EnergyManager::RaiseTimeLeft);
}

void EnergyManager::RaiseTimeLeft() { OnTimeLeft.Raise(RestRegenerationTime()); }

void EnergyManager::OnEnergyChanged() {
    // With the flag down, the next spending from the cap gets a whole new period instead of the
    // rest of an old one.
    if (IsFull()) _isNextRegenerationTimeSet = false;
    ScheduleEnergyNotification();
}

void EnergyManager::ScheduleEnergyNotification() const {
    PushNotificationController::CreateNotification(Loc::Localized("PushNotifications/Push.Energy.Title"),
                                                   Loc::Localized("PushNotifications/Push.Energy.Description"),
                                                   FullEnergyTime(), NotificationType::Energy, IsFull());
}

void EnergyManager::OnFrame() {
    const DateTime now = DateTime::Now();
    // Positive only if the clock reads earlier than at the last frame. The exchange has to run on
    // every frame, even at the cap, or a later frame would compare with an old time.
    const TimeSpan movedBack = std::exchange(_lastFrameTime, now) - now;
    if (_isNextRegenerationTimeSet && movedBack > TimeSpan()) {
        // The clock was set back while playing: the period keeps what it has run, so the next unit comes no later.
        SetNextRegenerationTime(_nextRegenerationTime - movedBack);
        // The full time given to the system was reckoned on the clock before the change, so it is
        // set anew.
        ScheduleEnergyNotification();
    }
    if (IsFull()) {
        // The cap may have come down to the energy, as when a subscription ends.
        _isNextRegenerationTimeSet = false;
        return;
    }
    // The first frame below the cap finds the flag down, raises it and starts the period.
    if (!std::exchange(_isNextRegenerationTimeSet, true)) SetTimer();

    const double overdue = -RestRegenerationTime().TotalSeconds();
    if (overdue < 0) return;
    // A unit is usually noticed a moment late: 0.02 s over a period of 600 s truncates to 0, so at
    // least one is paid.
    AddEnergy(std::max(TruncateToInt(overdue / RegenerationDuration()), 1), true);
    SetTimer();
}

float EnergyManager::RegenerationDuration() const {
    if (!BaseSubscriptionController::HasSubscriptionByTime()) return DefaultRegenerationDuration();
    const float speedUp =
        PlayerPremiumModifiersConfig::GetValue(PlayerPremiumModifierData::EModifier::Energy_Restoring);
    // A modifier of 1.5 turns 600 s into 400 s; zero or less leaves the default, which also avoids
    // dividing by zero.
    return DefaultRegenerationDuration() / (speedUp > 0 ? speedUp : 1);
}

float EnergyManager::DefaultRegenerationDuration() const { return static_cast<float>(_energyData->Seconds()); }

int EnergyManager::MaxEnergy() const {
    return BaseSubscriptionController::HasSubscriptionByTime() ? _energyData->MaxEnergyForPremium()
                                                               : _energyData->MaxEnergy();
}

int EnergyManager::CurrentEnergy() const { return TruncateToInt(static_cast<double>(Energy().Value())); }

void EnergyManager::AddEnergy(int value, bool checkMax) {
    // Summed in 64 bits so that a large value cannot overflow int. The cut to the cap would also
    // lower energy already above it, so the callers here ask for it only below the cap.
    const int64_t sum = int64_t{CurrentEnergy()} + value;
    Energy().SetValue(checkMax ? std::min<int64_t>(sum, MaxEnergy()) : sum);
}

void EnergyManager::SetNextRegenerationTime(DateTime time) {
    _nextRegenerationTime = time;
    Save();
}

DateTime EnergyManager::FullEnergyTime() const {
    const double period = RegenerationDuration();
    const double rest = RestRegenerationTime().TotalSeconds();
    // The unit under way needs only its rest, the others a whole period: 3 lacking, 200 s left and
    // a period of 600 s give 200 + 2 * 600 = 1400 s. At the cap with no period running, the sum
    // comes to now.
    const double firstUnit = _isNextRegenerationTimeSet && rest > 0 ? rest : period;
    return DateTime::Now().AddSeconds(firstUnit + period * (LackingEnergy() - 1));
}

void EnergyManager::SetTimer() { SetNextRegenerationTime(DateTime::Now().AddSeconds(RegenerationDuration())); }

void EnergyManager::SetIsPaused(bool isPaused) {
    // Pause and focus both lead here, so one switch to the background may report twice; the repeat
    // does nothing.
    if (isPaused == _isPaused) return;
    _isPaused = isPaused;
    if (isPaused) {
        Save();
    } else {
        Load();
    }
}

void EnergyManager::Save() const {
    Preferences::SetString(PREFS_KEY, JSONObject().Add(NextTimeMember, _nextRegenerationTime.ToBinary()).ToString());
    Log::Info("Save Energy. NextRegenerationTime: {0}", _nextRegenerationTime.ToString());
}

// Stays empty unless the record yields the member, and Load then uses the present time.
std::optional<DateTime> EnergyManager::GetNextRegenerationTimeFromSavedData() const {
    std::optional<DateTime> saved;
    SavedRecord::Load(PREFS_KEY, [&](const JSONObject& json) {
        SavedRecord::Read(json, NextTimeMember,
                          [&](const JSONValue& binary) { saved = DateTime::FromBinary(binary.AsLong()); });
    });
    return saved;
}

void EnergyManager::Load() {
    const DateTime now = DateTime::Now();
    // What the clock did meanwhile is taken from the saved time below, not from the last frame.
    _lastFrameTime = now;
    if (!Preferences::HasKey(PREFS_KEY)) return;

    const double period = RegenerationDuration();
    // The saved time is the end of a period, so adding one period measures from its beginning.
    // With 600 s and a saved time 1500 s ago, elapsed is 2100 s: 3 units are earned and 300 s of
    // the next have run, leaving 300 s.
    const double elapsed = (now - GetNextRegenerationTimeFromSavedData().value_or(now)).TotalSeconds() + period;
    // A clock that was moved back earns nothing, and takes nothing away.
    const int earned = Clamp(TruncateToInt(elapsed / period), 0, LackingEnergy());
    if (earned > 0) AddEnergy(earned, true);

    // Asked after the earned units are added, so that reaching the cap starts no new period.
    if (IsRegenerating()) {
        _nextRegenerationTime = now.AddSeconds(period - std::fmod(elapsed, period));
        _isNextRegenerationTimeSet = true;
    }
    Log::Info("Load Energy. LoadTime: {0} Time elapsed: {1} Energy regenerated: {2} NextRegenerationTime: {3}",
              now.ToString(), elapsed, earned, _nextRegenerationTime.ToString());
    Save();
}

// Removes only the saved record: a running manager keeps its time in memory and writes it back
// with its next Save.
void EnergyManager::ClearPrefs() { Preferences::DeleteKey(PREFS_KEY); }

bool EnergyBuyHelper::IsEnoughEnergy(int64_t value) { return Energy().IsUnlimited() || Energy().Value() >= value; }

void EnergyBuyHelper::ShowBuyEnergyPanel() { UIManager::MainLayer()->AddState(UIStateCollection::EnergyBuy()); }

}  // namespace GameCore
