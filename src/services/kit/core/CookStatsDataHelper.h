#pragma once

#include "engine/core/DateTime.h"
#include "services/kit/network/StatsRecords.h"

/// Gathers the statistics record from the device, the kit's identifiers, the attribution SDKs and the referrer.
namespace CorvellKit::CookStatsDataHelper {

RestAPI::StatsRequestData CookStatsData(const OptionalText& referrerString);

/// The market's name.
std::string GetPlatform();

std::string CookDateTimeString(Engine::DateTime time);

/// In upper-case hexadecimal. A character outside ASCII counts as "?".
std::string CalculateMD5Hash(std::string_view text);

}  // namespace CorvellKit::CookStatsDataHelper
