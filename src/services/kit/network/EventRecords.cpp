#include "services/kit/network/EventRecords.h"

#include "engine/core/DateTime.h"
#include "services/kit/core/Logger.h"

using namespace Engine;

namespace CorvellKit::RestAPI::Events {

namespace {

JSONValue StepChain(std::span<const int> steps, const ComplexEventStepLeaf& leaf) {
    if (steps.empty()) return nullptr;
    JSONObject step{{"step", steps.front()}, {"elem", StepChain(steps.subspan(1), leaf)}};
    if (steps.size() == 1) {
        step.Add("happened", leaf.happened).Add("description", OrNull(leaf.description)).Add("data", OrNull(leaf.data));
    }
    return step;
}

JSONValue DescriptionsToJson(const FieldDescriptions& fields) {
    if (!fields) return nullptr;
    JSONArray array;
    for (const auto& [path, description] : *fields) {
        array.push_back(JSONObject{{"path", OrNull(path)}, {"description", OrNull(description)}});
    }
    return array;
}

}  // namespace

JSONObject EventUser::ToJson() const {
    return {{"uuid", OrNull(uuid)},
            {"id", OrNull(id)},
            {"application", OrNull(application)},
            {"platform", OrNull(platform)},
            {"country", OrNull(country)},
            {"advertisingId", OrNull(advertisingId)},
            {"attributionId", OrNull(attributionId)}};
}

JSONObject EventSource::ToJson() const {
    return {{"installedFrom", OrNull(installedFrom)},
            {"pluginVersion", OrNull(pluginVersion)},
            {"osVersion", OrNull(osVersion)},
            {"appVersion", OrNull(appVersion)},
            {"deviceId", OrNull(deviceId)}};
}

SimpleEventData::SimpleEventData(std::string type, JSONValue data, OptionalText description, OptionalTexts categories,
                                 OptionalTexts tags, OptionalText abGroup)
    : type(std::move(type)),
      description(std::move(description)),
      data(std::move(data)),
      categories(categories.value_or(std::vector<std::string>())),
      tags(std::move(tags)),
      abGroup(std::move(abGroup)) {}

JSONObject SimpleEventData::ToJson() const {
    return {{"type", type},         {"description", OrNull(description)},
            {"data", data},         {"categories", OrNull(categories)},
            {"tags", OrNull(tags)}, {"abGroup", OrNull(abGroup)}};
}

ComplexEventData::ComplexEventData(std::string type, std::vector<int> steps, OptionalText description,
                                   OptionalTexts tags, OptionalText stepDescription, std::optional<JSONObject> stepData,
                                   OptionalText abGroup)
    : type(std::move(type)),
      description(IsNullOrEmpty(description) ? std::nullopt : description),
      tags(std::move(tags)),
      abGroup(std::move(abGroup)),
      steps(std::move(steps)),
      leaf{DateTime::UtcNow().ToUnixMilliseconds(), std::move(stepDescription), std::move(stepData)} {
    if (this->steps.empty()) Logger::LogWarning("Complex event data must include at least one step!");
}

JSONObject ComplexEventData::ToJson() const {
    return {{"type", type},
            {"description", OrNull(description)},
            {"tags", OrNull(tags)},
            {"abGroup", OrNull(abGroup)},
            {"elem", StepChain(steps, leaf)}};
}

JSONObject BalanceEventData::ToJson() const {
    return {{"type", type},
            {"description", OrNull(description)},
            {"data", data},
            {"categories", OrNull(categories)},
            {"fieldDescriptions", DescriptionsToJson(fieldDescriptions)},
            {"tags", OrNull(tags)},
            {"abGroup", OrNull(abGroup)}};
}

JSONObject ServiceMonitoringReport::ToJson() const {
    return {{"name", name}, {"error", OrNull(error)}, {"type", type}, {"response", OrNull(response)}, {"ping", ping},
            {"code", code}};
}

MonitoringEventData::MonitoringEventData(ServiceTotalReport data, std::string type)
    : type(std::move(type)), happened(DateTime::UtcNow().ToUnixMilliseconds()), elem{std::move(data)} {}

JSONObject MonitoringEventData::ToJson() const {
    JSONArray elements;
    for (const ServiceMonitoringReport& report : elem.data.elements) elements.push_back(report.ToJson());
    const JSONObject data{{"elements", elements}};
    return {{"type", type}, {"happened", happened}, {"elem", JSONObject{{"data", data}}}};
}

JSONObject TenjinAttributionEventData::ToJson() const {
    JSONObject json;
    for (const char* key : {"advertising_id", "ad_network", "campaign_id", "campaign_name", "site_id", "creative_name",
                            "remote_campaign_id", "deferred_deeplink_url", "click_id", "analytics_installation_id"}) {
        json.Add(key, attribution.contains(key) ? JSONValue(attribution.at(key)) : JSONValue());
    }
    if (!attribution.contains("advertising_id")) json.Add("advertising_id", "");
    return json;
}

}  // namespace CorvellKit::RestAPI::Events
