#pragma once

#include <functional>
#include <string>

#include "engine/core/DateTime.h"

/// What a notification is about. Each has at most one at a time.
enum class NotificationType { Energy, Delivery, Unit };

/// The game's local notifications, and the player's consent to them.
namespace PushNotificationController {

inline constexpr const char* DefaultChannelID = "com.quorra.ironhowl.default";

bool IsNotificationsAllowed();
/// Switching them off cancels all that are scheduled.
void ChangeNotificationsState(bool allowed);

/// Schedules, moves or cancels the notification of a type; nothing while they are off. If the last one is still in the
/// tray, it is only cleared away. `fireTime` is local.
void CreateNotification(const std::string& title, const std::string& text, Engine::DateTime fireTime,
                        NotificationType notificationType, bool isCancelRequested);
void CancelAllScheduledNotifications();

/// Both throw `std::out_of_range` for a value that is no type.
int GetNotificationId(NotificationType notificationType);
std::string GetIconByType(NotificationType notificationType);

/// Whether the system lets the game post notifications.
bool UserHasAuthPermission();
/// Asks the system. Its answer comes in a later frame, and switches the notifications on or off.
void RequestUserAuthPermission();

/// The lobby asks a player who has come far without notifications, once. It waits while `UINotificationAgreement` is
/// active.
bool CanShowPopup();
void ShowPopupAndRequestNotificationAuth();

/// Runs `sendNotification` at once, or after asking for consent: three times in all, ten minutes apart.
void RequestNotificationAuth(std::function<void()> sendNotification);
bool IsAskPermissionOnCooldown();

}  // namespace PushNotificationController
