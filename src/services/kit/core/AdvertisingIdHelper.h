#pragma once

#include "engine/content/Enum.h"
#include "services/kit/core/OptionalText.h"

/// The device's advertising id and the kit's own device id.
namespace CorvellKit::AdvertisingIdHelper {

enum class AdvertisingIdSharingStatus { Waiting, DidNotAsk, Agreed, Rejected };
ENUM_NAMES(AdvertisingIdSharingStatus, Waiting, DidNotAsk, Agreed, Rejected);

/// Completes within the call. In child mode the platform is not asked.
void StartReadingAdvertisingId(bool isChildModeActive);
/// Completes the reading on a platform that delivers the id later.
void AdvertisingIdentifierCallback(const std::string& advertisingId, bool userAllowedTracking,
                                   const std::string& errorMsg);

/// Absent until it has been read; empty when there is none.
OptionalText AdvertisingId();
void SetAdvertisingId(OptionalText id);
bool AdvertisingIdRequestFinished();
void SetAdvertisingIdRequestFinished(bool isFinished);

/// The game's answer to the consent question, where the configuration leaves it to the game.
AdvertisingIdSharingStatus ADIDSharingStatus();

/// Chosen on first use and stored for good: the platform's identifier, else the advertising id, else a random one.
std::string DeviceId();

/// Lower-case hexadecimal digits.
std::string RandomString(int length);

}  // namespace CorvellKit::AdvertisingIdHelper
