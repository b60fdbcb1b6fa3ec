#pragma once

#include <string_view>

#include "engine/core/DateTime.h"
#include "services/kit/core/OptionalText.h"

/// What the kit keeps between runs. Setting an absent text deletes its key.
namespace CorvellKit::PrefsStorage {

/// The install id and the user id until the backend has given them.
constexpr int NoId = -1;

constexpr std::string_view KeyInstallId = "installId";
constexpr std::string_view KeyToken = "token";
constexpr std::string_view KeyUserUuid = "corvellKitUserUuid";
constexpr std::string_view KeyUserId = "userId";
constexpr std::string_view KeyUsername = "username";
constexpr std::string_view KeyDeviceId = "deviceId";
constexpr std::string_view KeyGoogleId = "googleId";
constexpr std::string_view KeyAppleId = "appleId";
constexpr std::string_view KeyFacebookId = "facebookId";
constexpr std::string_view KeyBuild = "build";
constexpr std::string_view KeyLanguage = "language";
constexpr std::string_view KeyCustomIp = "customConnectionIp";
constexpr std::string_view KeyMarket = "market";
constexpr std::string_view KeyLastVisit = "lastVisit";
constexpr std::string_view KeyApplicationPauseLastTime = "applicationPauseLastTime";
constexpr std::string_view KeyBalanceEventSentLastTime = "balanceEventSentLastTime";
constexpr std::string_view KeyAttributionDataSent = "isAttributionDataSent";
/// Despite its name, 1 means that the user has switched monitoring off.
constexpr std::string_view ServiceMonitoringClient = "serviceMonitoringClientEnabled";

int GetValue(std::string_view key, int defaultValue);
/// True only for a stored 1.
bool GetValue(std::string_view key, bool defaultValue);
OptionalText GetValue(std::string_view key, const OptionalText& defaultValue);
/// Stored as Unix seconds in decimal text.
Engine::DateTime GetValue(std::string_view key, Engine::DateTime defaultValue);

void SetValue(std::string_view key, int value);
void SetValue(std::string_view key, const OptionalText& value);
void SetValue(std::string_view key, Engine::DateTime value);

/// Deletes every preference of the application, not only the kit's.
void ClearAll();

/// The backend's token, kept in the protected storage. A plain one left by an earlier version is moved there.
OptionalText Token();
void SetToken(const OptionalText& token);

inline int InstallId() { return GetValue(KeyInstallId, NoId); }
inline void SetInstallId(int id) { SetValue(KeyInstallId, id); }

inline int UserId() { return GetValue(KeyUserId, NoId); }
inline void SetUserId(int id) { SetValue(KeyUserId, id); }

inline std::string UserUuid() { return GetValue(KeyUserUuid, std::nullopt).value_or(""); }
inline void SetUserUuid(const OptionalText& uuid) { SetValue(KeyUserUuid, uuid); }

inline OptionalText Username() { return GetValue(KeyUsername, std::nullopt); }
inline void SetUsername(const OptionalText& name) { SetValue(KeyUsername, name); }

inline OptionalText DeviceId() { return GetValue(KeyDeviceId, std::nullopt); }
inline void SetDeviceId(const OptionalText& id) { SetValue(KeyDeviceId, id); }

inline OptionalText GoogleId() { return GetValue(KeyGoogleId, std::nullopt); }
inline void SetGoogleId(const OptionalText& id) { SetValue(KeyGoogleId, id); }

inline OptionalText AppleId() { return GetValue(KeyAppleId, std::nullopt); }
inline void SetAppleId(const OptionalText& id) { SetValue(KeyAppleId, id); }

inline OptionalText FacebookId() { return GetValue(KeyFacebookId, std::nullopt); }
inline void SetFacebookId(const OptionalText& id) { SetValue(KeyFacebookId, id); }

inline int Build() { return GetValue(KeyBuild, 1); }
inline void SetBuild(int build) { SetValue(KeyBuild, build); }

inline OptionalText Language() { return GetValue(KeyLanguage, std::nullopt); }
inline void SetLanguage(const OptionalText& language) { SetValue(KeyLanguage, language); }

inline OptionalText CustomConnectionIp() { return GetValue(KeyCustomIp, std::nullopt); }
inline void SetCustomConnectionIp(const OptionalText& address) { SetValue(KeyCustomIp, address); }

inline std::string Market() { return GetValue(KeyMarket, std::nullopt).value_or("google"); }
inline void SetMarket(const OptionalText& market) { SetValue(KeyMarket, market); }

inline int LastVisitStamp() { return GetValue(KeyLastVisit, 0); }
inline void SetLastVisitStamp(int stamp) { SetValue(KeyLastVisit, stamp); }

inline int ApplicationPauseLastTime() { return GetValue(KeyApplicationPauseLastTime, 0); }
inline void SetApplicationPauseLastTime(int time) { SetValue(KeyApplicationPauseLastTime, time); }

inline Engine::DateTime BalanceEventSentLastTime() {
    return GetValue(KeyBalanceEventSentLastTime, Engine::DateTime::MinValue());
}
inline void SetBalanceEventSentLastTime(Engine::DateTime time) { SetValue(KeyBalanceEventSentLastTime, time); }

inline bool IsAttributionDataSent() { return GetValue(KeyAttributionDataSent, false); }
inline void SetIsAttributionDataSent(bool isSent) { SetValue(KeyAttributionDataSent, isSent ? 1 : 0); }

inline bool IsServiceMonitoringDisabledByUser() { return GetValue(ServiceMonitoringClient, false); }
inline void SetIsServiceMonitoringDisabledByUser(bool isDisabled) {
    SetValue(ServiceMonitoringClient, isDisabled ? 1 : 0);
}

}  // namespace CorvellKit::PrefsStorage
