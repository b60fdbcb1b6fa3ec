/*
 * Keeps the player's consent to notifications as values in Preferences and acts on it with one
 * system channel and one fixed id per notification type. Initialize fills in missing values the
 * first time it is called. Consent comes from the agreement popup, opened for the lobby or by a
 * request to send, and then from the system's own question; agreeing in the popup and the system's
 * answer both go through ChangeNotificationsState. CreateNotification does nothing while the
 * stored state is off.
 */
#include "services/analytics/notifications/PushNotificationController.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/profile/SavedRecord.h"
#include "platform/Notifications.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "services/analytics/notifications/UINotificationAgreement.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;
using Platform::INotifications;

namespace PushNotificationController {
namespace {

constexpr std::string_view NotificationsStateKey = "PushNotifications";
// Counts the answers given in RequestNotificationAuth, agreements included.
constexpr std::string_view DeclineNotificationsKey = "PlayerDeclinedNotifications";
// Holds 1 once the system has granted the permission and 0 after it refused.
constexpr std::string_view NeverAskAgainPermissionKey = "UserNotificationAuth";
constexpr std::string_view AskPermissionCooldownKey = "AskPermissionTimer";
constexpr std::string_view NotificationPopupWasShowKey = "NotificationPopupWasShow";

constexpr std::string_view PostPermission = "android.permission.POST_NOTIFICATIONS";
constexpr int FirstSdkLevelThatAsks = 24;
constexpr int MinCompletedMissionsToShowInLobby = 17;
constexpr int MaxTimesAskedAgain = 3;
constexpr double AskAgainSeconds = 600;
constexpr int IdStep = 10000;

Static<bool> isInitialized;

INotifications& System() { return INotifications::Current(); }

bool IsLessEqualAndroid6() { return System().SdkLevel() < FirstSdkLevelThatAsks; }

void CreateDefaultChannel() {
    System().RegisterChannel({.id = DefaultChannelID,
                              .name = "Ironhowl Default Channel",
                              .importance = INotifications::Importance::Default,
                              .description = "Generic notifications"});
}

void Initialize() {
    // The flag is set before the work, because IsNotificationsAllowed below calls Initialize again
    // and would otherwise recurse without end.
    if (std::exchange(*isInitialized, true)) return;
    if (!Preferences::HasKey(DeclineNotificationsKey)) Preferences::SetInt(DeclineNotificationsKey, 0);
    // A state already stored stays as it is; only a missing one is taken from the system's
    // permission.
    if (!Preferences::HasKey(NotificationsStateKey))
        Preferences::SetInt(NotificationsStateKey, UserHasAuthPermission());
    if (IsNotificationsAllowed()) CreateDefaultChannel();
}

void SetUserPermissionToPrefs(bool isGranted) {
    ChangeNotificationsState(isGranted);
    Preferences::SetInt(NeverAskAgainPermissionKey, isGranted);
}

void Cancel(int id) {
    System().Cancel(id);
    Log::Info("Notification canceled. Id: {0}", id);
}

void Schedule(int id, const INotifications::Notification& notification) {
    using enum INotifications::Status;
    // The fixed id finds the earlier notification of the type: one still waiting is moved, not
    // doubled.
    switch (System().GetStatus(id)) {
        case Unavailable:
        case Unknown:
            Log::Info("Notification scheduled. Id: {0}, fireTime: {1}", id, notification.fireTime.ToString());
            return System().Send(id, notification, DefaultChannelID);
        case Scheduled:
            Log::Info("Notification updated. Id: {0}, new fireTime: {1}", id, notification.fireTime.ToString());
            return System().UpdateScheduled(id, notification, DefaultChannelID);
        case Delivered: return Cancel(id);
    }
    throw std::out_of_range("The system gave an unknown notification status");
}

bool WasPopupShown() { return SavedRecord::ReadFlag(NotificationPopupWasShowKey); }

int MissionsCompleted() { return CampaignManager::GetMissionLevel(1, MissionMode::Main); }

// Counted from the local clock, so these values compare with each other, not with UTC times.
double LocalSecondsSinceEpoch() { return (DateTime::Now() - DateTime::UnixEpoch()).TotalSeconds(); }

/// Agreeing switches the notifications on and then asks the system, whose refusal switches them off again.
void ShowAgreement(std::function<void(bool isAgreed)> onAnswer) {
    const auto layer = UIManager::MainLayer();
    // The state is switched first, so that a notification created inside onAnswer already passes
    // CreateNotification's check.
    const auto answer = [layer, onAnswer](bool isAgreed) {
        if (isAgreed) ChangeNotificationsState(true);
        if (onAnswer) onAnswer(isAgreed);
        layer->CloseTopState();
    };
    layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UINotificationAgreement>()});
    layer->GetElement<UINotificationAgreement>()->Initialize([answer] { answer(true); }, [answer] { answer(false); },
                                                             RequestUserAuthPermission);
}

}  // namespace

bool IsNotificationsAllowed() {
    Initialize();
    return SavedRecord::ReadFlag(NotificationsStateKey);
}

void ChangeNotificationsState(bool allowed) {
    Initialize();
    Preferences::SetInt(NotificationsStateKey, allowed);
    Preferences::KeepThisFrame();
    // Schedule sends to this channel, so it is registered again whenever the state goes on and
    // removed when it goes off.
    if (allowed) {
        CreateDefaultChannel();
    } else {
        CancelAllScheduledNotifications();
        System().DeleteChannel(DefaultChannelID);
    }
}

void CreateNotification(const std::string& title, const std::string& text, DateTime fireTime,
                        NotificationType notificationType, bool isCancelRequested) {
    // While the state is off even a cancel request ends here, since switching off has cancelled
    // what was scheduled.
    if (!IsNotificationsAllowed()) return;

    const int id = GetNotificationId(notificationType);
    if (isCancelRequested) return Cancel(id);
    Schedule(id, {title, text, fireTime, GetIconByType(notificationType)});
}

void CancelAllScheduledNotifications() { System().CancelAllScheduled(); }

int GetNotificationId(NotificationType notificationType) {
    // The check relies on Energy being the first type and Unit the last. The ids are 10000, 20000
    // and 30000.
    if (notificationType < NotificationType::Energy || notificationType > NotificationType::Unit) {
        throw std::out_of_range("notificationType");
    }
    return (static_cast<int>(notificationType) + 1) * IdStep;
}

std::string GetIconByType(NotificationType notificationType) {
    switch (notificationType) {
        case NotificationType::Energy: return "icon_energy";
        case NotificationType::Delivery: return "icon_delivery";
        case NotificationType::Unit: return "icon_unit";
    }
    throw std::out_of_range("notificationType: its icon is missing from the notification icon settings");
}

// Below level 24 nothing has to be asked. From there on a permission now held is recorded as 1,
// and the answer is then read from the same key that SetUserPermissionToPrefs writes.
bool UserHasAuthPermission() {
    if (IsLessEqualAndroid6()) return true;
    if (System().HasPermission(PostPermission)) Preferences::SetInt(NeverAskAgainPermissionKey, 1);
    return SavedRecord::ReadFlag(NeverAskAgainPermissionKey);
}

void RequestUserAuthPermission() {
    Initialize();
    if (!IsLessEqualAndroid6()) System().RequestPermission(PostPermission, SetUserPermissionToPrefs);
}

bool CanShowPopup() {
    // The mission value must exceed 17, so 17 is not enough and 18 is.
    return !IsNotificationsAllowed() && !WasPopupShown() && MissionsCompleted() > MinCompletedMissionsToShowInLobby;
}

void ShowPopupAndRequestNotificationAuth() {
    if (IsNotificationsAllowed() || WasPopupShown()) return;
    ShowAgreement(nullptr);
    // Shown at most once: a kill while it is up must not bring it back at the next start.
    Preferences::SetInt(NotificationPopupWasShowKey, 1);
    Preferences::KeepThisFrame();
}

void RequestNotificationAuth(std::function<void()> sendNotification) {
    // After three answers sendNotification runs without a question; with the state still off,
    // CreateNotification then drops what it is given.
    if (IsNotificationsAllowed() || SavedRecord::ReadCount(DeclineNotificationsKey) >= MaxTimesAskedAgain) {
        return sendNotification();
    }
    // During the cooldown sendNotification isn't run at all.
    if (IsAskPermissionOnCooldown()) return Log::Info("Ask permission timer is on cooldown");

    ShowAgreement([sendNotification](bool isAgreed) {
        // Agreeing counts as well; a popup that gets no answer does not.
        SavedRecord::CountUp(DeclineNotificationsKey);
        if (isAgreed) sendNotification();
    });
    // The cooldown runs from the moment the popup opens, not from its answer.
    Preferences::SetFloat(AskPermissionCooldownKey, static_cast<float>(LocalSecondsSinceEpoch() + AskAgainSeconds));
}

bool IsAskPermissionOnCooldown() {
    const double now = LocalSecondsSinceEpoch();
    const float until = Preferences::GetFloat(AskPermissionCooldownKey);
    // A float this large is kept to 128 s. A cooldown further ahead than one begun now is damaged, or the clock was set
    // back; either would keep the request away for long, so it counts as over.
    constexpr double Rounding = 256;
    // The limit is 856 s ahead. A cooldown begun now, about 600 s away, passes; if the clock has
    // since been set back an hour, it is about 4200 s away and counts as over.
    if (until > now + AskAgainSeconds + Rounding) {
        Preferences::ReportUnreadable(AskPermissionCooldownKey, "a time at most 10 minutes ahead", "over");
        return false;
    }
    return until > now;
}

}  // namespace PushNotificationController
