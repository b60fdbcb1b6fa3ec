/*
 * Two script commands reach the game's services: one flips the ads manager's switches, the other
 * searches a service's recorded calls.
 */
#include "driver/Driver.h"
#include "engine/core/Text.h"
#include "engine/scene/Scenes.h"
#include "platform/Recorder.h"
#include "services/analytics/ads/AdsManager.h"

using namespace Engine;

namespace Driver {
namespace {

void ShowPlaceholderAds(const Arguments& args) {
    const auto ads = Scenes::Find<Template::Ads::AdsManager>();
    if (!ads) throw Failure("there is no ads manager");
    // Both flags are the argument's inverse: "off" sets them, "on" clears them.
    ads->AdminDisableInterstitial = !args.OnOff(0);
    ads->AdminGrantRewarded = !args.OnOff(0);
}

void ExpectRecord(const Arguments& args) {
    // Reads once, without waiting; the text must match within one record's JSON as ToString writes
    // it.
    for (const JSONObject& record : Platform::Recorder(args.Text(0)).Read()) {
        if (Text::Contains(record.ToString(), args.Text(1))) return;
    }
    throw Failure(Text::Format("no record of \"{0}\" holds {1}", args.Text(0), args.Text(1)));
}

}  // namespace

DRIVER_COMMAND("ads", "on|off", ShowPlaceholderAds);
DRIVER_COMMAND("expect-record", "SERVICE \"TEXT\"", ExpectRecord);

}  // namespace Driver
