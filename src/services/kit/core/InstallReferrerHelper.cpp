#include "services/kit/core/InstallReferrerHelper.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/InstallReferrer.h"
#include "services/kit/core/Logger.h"

using namespace Engine;

namespace CorvellKit::InstallReferrerHelper {
namespace {

constexpr float PollPeriod = 0.1f;  // s

struct Referrer {
    bool isRequested = false;
    bool isRequestFinished = false;
    OptionalText text;
};
Static<Referrer> referrer;

struct Parameter {
    std::string_view key;
    std::string_view separator;
};
constexpr Parameter GoogleId = {"google_id", "="};
constexpr Parameter CampaignParameters[] = {{"source", "utm_source="},
                                            {"medium", "utm_medium="},
                                            {"content", "utm_content="},
                                            {"term", "utm_term="},
                                            {"campaign", "utm_campaign="}};

const Parameter* ParameterOf(std::string_view part) {
    if (part.starts_with("?google_id")) return &GoogleId;
    for (const Parameter& parameter : CampaignParameters) {
        if (Text::Contains(part, parameter.separator)) return &parameter;
    }
    return nullptr;
}

void OnAnswer(const Platform::IInstallReferrer::Answer& answer) {
    referrer->isRequestFinished = true;
    if (const auto& error = answer.error) {
        const std::string cause = error->exception ? ", exception: " + *error->exception : "";
        Logger::LogError(fmt::format("Failed to get install referrer: error {0}", error->responseCode) + cause);
        return;
    }
    referrer->text = answer.referrer;
    Logger::Log("Obtained referrer string " + answer.referrer);
}

}  // namespace

Routine WaitForReferralString(float timeout) {
    if (!std::exchange(referrer->isRequested, true)) Platform::IInstallReferrer::Current().Request(OnAnswer);

    const DateTime deadline = DateTime::UtcNow().AddSeconds(timeout);
    while (!referrer->isRequestFinished && DateTime::UtcNow() < deadline) co_await Seconds(PollPeriod);
    if (!referrer->isRequestFinished) Log::Error("Request referrer string is finished by timeout = {0}", timeout);
}

OptionalText GetReferrerString() {
    if (!referrer->isRequested) throw std::logic_error("Call WaitForReferralString() before getting referrer string!");
    return referrer->text;
}

std::map<std::string, std::string> ParseReferrerString(std::string_view url) {
    std::map<std::string, std::string> values;
    for (const std::string& part : Text::Split(url, '&')) {
        const Parameter* parameter = ParameterOf(part);
        if (!parameter) continue;
        const auto pieces = Text::Split(part, parameter->separator);
        if (pieces.size() == 2) values.emplace(parameter->key, pieces[1]);
    }
    return values;
}

}  // namespace CorvellKit::InstallReferrerHelper
