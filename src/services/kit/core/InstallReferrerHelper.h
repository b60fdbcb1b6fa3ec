#pragma once

#include <map>

#include "engine/routine/Routine.h"
#include "services/kit/core/OptionalText.h"

/// The store's install referrer: a query-like text that names the campaign which led to the install.
namespace CorvellKit::InstallReferrerHelper {

/// Asks the store, once a run, and ends with its answer or after `timeout` seconds.
Engine::Routine WaitForReferralString(float timeout);

/// Absent after an error or a time-out. Throws `std::logic_error` before the first wait.
OptionalText GetReferrerString();

/// The values of "google_id", "source", "medium", "content", "term" and "campaign", not decoded. Of two values for one
/// parameter the first holds.
std::map<std::string, std::string> ParseReferrerString(std::string_view url);

}  // namespace CorvellKit::InstallReferrerHelper
