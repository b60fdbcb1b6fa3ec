#pragma once

#include "services/kit/network/BaseRequest.h"

// The bodies and replies of the "/stats" and "/ad" groups. Fields are named as on the wire.
namespace CorvellKit::RestAPI {

/// What is known of the device and of where the install came from. The two statistics bodies each send a part of it.
struct StatsRequestData {
    OptionalText deviceId, advertising_id, advertising_id_shared, market;
    OptionalText language, systemLanguage, country, localTime;
    OptionalText board, brand, build, manufacturer, model, product, serial, os_version, time;
    OptionalText cores, cpu, ram;  ///< a count, kHz, MB
    OptionalText operatorCode, operatorName, phoneNumber;
    OptionalText store_email, utm_campaign, utm_content, utm_medium, utm_source, utm_term;
    OptionalText af_attribution_id, af_attribution_response, af_status, af_sub1, af_sub2, af_sub3, af_sub4, af_sub5;
    OptionalText tenj_attribution_id;
};

/// Registers an install.
struct StatsInstallData {
    Engine::JSONObject ToJson() const;

    StatsRequestData stats;
    int start = 1;  ///< how often the application has started
    std::string version;
    std::string pluginVersion;
    std::string appId;
    std::string userId;    ///< the game's own
    bool restore = false;  ///< the backend had lost an install that it once knew
    std::string abGroup;
};

struct StatsInstallResponse : BaseResponse {
    explicit StatsInstallResponse(const Engine::JSONObject& reply)
        : BaseResponse(reply), userId(reply.GetInt("userId")) {}

    int userId;  ///< the install id
};

/// Reports the attribution SDKs' findings, once an install.
struct StatsAttributionData {
    Engine::JSONObject ToJson() const;

    StatsRequestData stats;
    std::string abGroup;
};

/// What one ad impression earned.
struct AdRevenueData {
    Engine::JSONObject ToJson() const;

    double revenue = 0;
    std::string adType;
    std::string networkName;
    std::string adUnitIdentifier;
    std::string networkPlacement;
    std::string placement;
    std::string revenuePrecision;
    std::string currency;
    std::string sig;
    std::string advertisingId;
    std::string appVersion;     ///< filled by the facade
    std::string pluginVersion;  ///< filled by the facade
};

}  // namespace CorvellKit::RestAPI
