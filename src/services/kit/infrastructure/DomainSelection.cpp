/*
 * Sends a request to each distinct domain of a set at once, then looks at the requests once a
 * frame until one has succeeded or all are done. The routine first gives the task its result, then
 * raises the matching event, and last aborts the requests. Handlers on the requests report single
 * checks on their own and do not decide the race. The routine does not call SetSelectedDomain.
 */
#include "services/kit/infrastructure/DomainSelection.h"

#include "engine/core/Time.h"

using namespace Engine;

namespace CorvellKit {
namespace {

constexpr float CleanUpDelay = 1;  // s

using Race = OrderedMap<std::string, std::shared_ptr<WebRequest>>;
using SharedSet = std::shared_ptr<const DomainSet>;

void LogRace(const std::string& text) { Logger::Log("[Domain Selection] " + text); }

void DebugLogOnResponseCompleted(const DomainSet& set, const std::string& domain, const WebRequest& request,
                                 float responseTime) {
    DomainSelectionEvents::DomainCheckCompleted->Raise(set, domain, request, responseTime);
    if (request.IsSuccess()) {
        LogRace(fmt::format("{0} response time is: {1}", domain, responseTime));
    } else {
        LogRace("Error fetching " + domain + ": " + request.Error());
    }
}

std::shared_ptr<WebRequest> Check(const SharedSet& set, const std::string& domain) {
    const auto request = WebRequest::Get(domain + "/auth/domains");
    request->SetTimeout(DomainSelectionImpl::RequestTimeoutSec);
    // Subscribed before Send, so that no completion can be missed. The handler holds the shared
    // set, which therefore outlives the race if need be.
    request->OnCompleted.SubscribeStatic([set, domain, start = Time::UnscaledNow()](const WebRequest& finished) {
        DebugLogOnResponseCompleted(*set, domain, finished, Time::UnscaledNow() - start);
    });
    Logger::Log("[Domain Selection] Checking domain " + domain + "...");
    return request->Send();
}

Race StartRace(const SharedSet& set) {
    Race race;
    for (const auto& [country, domains] : set->Domains()) {
        for (const std::string& domain : domains) {
            // A domain listed under several countries is asked once and keeps its first place in
            // the order.
            if (!race.contains(domain)) race[domain] = Check(set, domain);
        }
    }
    return race;
}

OptionalText WinnerOf(const Race& race) {
    for (const auto& [domain, request] : race) {
        // Set order decides, not speed: if the first and third domains have both succeeded by the
        // same frame, the first wins even if the third was quicker.
        if (request->IsSuccess()) return domain;
    }
    return std::nullopt;
}

bool IsOver(const Race& race) {
    // With no requests all_of is true, so an empty set ends at once without a winner.
    return WinnerOf(race) || std::ranges::all_of(race, [](const auto& entry) { return entry.second->IsDone(); });
}

Routine FindBestDomainImpl(Tools::TaskContext<OptionalText> context, SharedSet set) {
    const Race race = StartRace(set);
    while (!IsOver(race)) co_await NextFrame;

    const OptionalText winner = WinnerOf(race);
    context.SetResult(winner);
    if (winner) {
        DomainSelectionEvents::DomainSelectedEvent->Raise(*set, *winner);
        Logger::Log("[Domain Selection] Best domain is " + *winner);
    } else {
        DomainSelectionEvents::DomainSelectionFailed->Raise(*set);
        Logger::Log("[Domain Selection] Failed to get response from any domain!");
    }

    for (const auto& [domain, request] : race) request->Abort();
    // The race is a local of this routine, so its requests stay referenced during the pause and
    // are let go when it ends.
    co_await Seconds(CleanUpDelay);
}

}  // namespace

Tools::Task<OptionalText> DomainSelectionImpl::FindBestDomain(DomainSet domains) {
    const auto set = std::make_shared<const DomainSet>(std::move(domains));
    return Tools::Task<OptionalText>([set](auto context) { return FindBestDomainImpl(context, set); });
}

DomainSet DomainSelectionEvents::CurrentDomainSet() {
    const ServerConfig& server = CorvellKitConfig::Get().Server;
    // This may be the call that fills the cache, in which case the choice of set is not logged.
    return DomainSetStorage::GetKnownDomainSet(server.GetEnvironment(), server.StatServerConfig, false);
}

}  // namespace CorvellKit
