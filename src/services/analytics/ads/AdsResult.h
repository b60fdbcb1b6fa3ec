#pragma once

#include "engine/content/Enum.h"

namespace Template::Ads {

/// How a request for an ad ended.
enum class AdsResult {
    Finished,  ///< It ran to its end: grant the reward.
    Skipped,   ///< A rewarded ad was closed early: grant nothing.
    Failed,    ///< None could be shown: show the bubble "Bubbles/AdvertisementNotAvailable".
};
ENUM_NAMES(AdsResult, Finished, Skipped, Failed);

}  // namespace Template::Ads

namespace GameCore {
using Template::Ads::AdsResult;
}
