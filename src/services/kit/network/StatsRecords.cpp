#include "services/kit/network/StatsRecords.h"

#include "engine/core/Text.h"

using namespace Engine;

namespace CorvellKit::RestAPI {
namespace {

JSONObject Joined(std::initializer_list<JSONObject> parts) {
    JSONObject whole;
    for (const JSONObject& part : parts) {
        for (const auto& [key, value] : part) whole.Add(key, value);
    }
    return whole;
}

JSONObject Hardware(const StatsRequestData& stats) {
    return {{"board", OrEmpty(stats.board)}, {"brand", OrEmpty(stats.brand)},     {"build", OrEmpty(stats.build)},
            {"cores", OrEmpty(stats.cores)}, {"country", OrEmpty(stats.country)}, {"cpu", OrEmpty(stats.cpu)}};
}

JSONObject System(const StatsRequestData& stats) {
    return {{"localTime", OrEmpty(stats.localTime)},
            {"manufacturer", OrEmpty(stats.manufacturer)},
            {"market", OrEmpty(stats.market)},
            {"model", OrEmpty(stats.model)},
            {"operatorCode", OrEmpty(stats.operatorCode)},
            {"operatorName", OrEmpty(stats.operatorName)},
            {"os_version", OrEmpty(stats.os_version)},
            {"phoneNumber", OrEmpty(stats.phoneNumber)},
            {"product", OrEmpty(stats.product)},
            {"ram", OrEmpty(stats.ram)},
            {"serial", OrEmpty(stats.serial)}};
}

JSONObject Origin(const StatsRequestData& stats) {
    return {{"store_email", OrEmpty(stats.store_email)},
            {"systemLanguage", OrEmpty(stats.systemLanguage)},
            {"time", OrEmpty(stats.time)},
            {"utm_campaign", OrEmpty(stats.utm_campaign)},
            {"utm_content", OrEmpty(stats.utm_content)},
            {"utm_medium", OrEmpty(stats.utm_medium)},
            {"utm_source", OrEmpty(stats.utm_source)},
            {"utm_term", OrEmpty(stats.utm_term)}};
}

}  // namespace

JSONObject StatsInstallData::ToJson() const {
    return Joined({
        JSONObject{{"appId", appId},
                   {"advertising_id", OrEmpty(stats.advertising_id)},
                   {"attribution_id", OrEmpty(stats.af_attribution_id)}},
        Hardware(stats),
        JSONObject{{"deviceId", OrEmpty(stats.deviceId)}, {"language", OrEmpty(stats.language)}},
        System(stats),
        JSONObject{{"start", start}},
        Origin(stats),
        JSONObject{{"advertising_id_shared", OrEmpty(stats.advertising_id_shared)},
                   {"version", version},
                   {"pluginVersion", pluginVersion},
                   {"restore", Text::ToString(restore)},
                   {"abGroup", abGroup},
                   {"userId", userId}},
    });
}

JSONObject StatsAttributionData::ToJson() const {
    return Joined({
        JSONObject{{"advertising_id", OrEmpty(stats.advertising_id)},
                   {"attribution_id", OrEmpty(stats.af_attribution_id)},
                   {"af_attribution_response", OrEmpty(stats.af_attribution_response)},
                   {"af_status", OrEmpty(stats.af_status)},
                   {"af_sub1", OrEmpty(stats.af_sub1)},
                   {"af_sub2", OrEmpty(stats.af_sub2)},
                   {"af_sub3", OrEmpty(stats.af_sub3)},
                   {"af_sub4", OrEmpty(stats.af_sub4)},
                   {"af_sub5", OrEmpty(stats.af_sub5)},
                   {"tenj_attribution_id", OrEmpty(stats.tenj_attribution_id)}},
        Hardware(stats),
        System(stats),
        Origin(stats),
        JSONObject{{"abGroup", abGroup}},
    });
}

JSONObject AdRevenueData::ToJson() const {
    return {{"revenue", revenue},
            {"adType", adType},
            {"networkName", networkName},
            {"adUnitIdentifier", adUnitIdentifier},
            {"networkPlacement", networkPlacement},
            {"placement", placement},
            {"revenuePrecision", revenuePrecision},
            {"currency", currency},
            {"sig", sig},
            {"advertisingId", advertisingId},
            {"appVersion", appVersion},
            {"pluginVersion", pluginVersion}};
}

}  // namespace CorvellKit::RestAPI
