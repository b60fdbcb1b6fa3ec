#include "services/kit/network/AuthRecords.h"

using namespace Engine;

namespace CorvellKit::RestAPI {

JSONObject AuthInitData::ToJson() const { return {{"uuid", uuid}, {"appId", appId}}; }

JSONObject AuthLaunchData::ToJson() const {
    return {{"version", version},
            {"pluginVersion", pluginVersion},
            {"abGroup", abGroup},
            {"playtimeTimeout", playtimeTimeout},
            {"uuid", uuid}};
}

JSONObject LoginData::ToJson() const {
    return {{"appleId", appleId},
            {"deviceId", deviceId},
            {"facebookId", facebookId},
            {"googleId", googleId},
            {"language", language},
            {"name", name},
            {"start", start},
            {"v", v},
            {"appUserId", appUserId},
            {"appId", appId},
            {"abGroup", abGroup},
            {"playtimeTimeout", playtimeTimeout},
            {"uuid", uuid}};
}

JSONObject NewGameData::ToJson() const {
    return {{"appId", appId},
            {"deviceId", deviceId},
            {"language", language},
            {"start", start},
            {"v", v},
            {"pluginVersion", pluginVersion},
            {"abGroup", abGroup},
            {"playtimeTimeout", playtimeTimeout},
            {"uuid", uuid}};
}

JSONObject AuthLiveData::ToJson() const { return {{"abGroup", abGroup}, {"playtimeTimeout", playtimeTimeout}}; }

BaseUserResponse::BaseUserResponse(const JSONObject& reply) : BaseResponse(reply) {
    const JSONObject json = reply.Get("user").AsObject();
    user = {.id = json.GetInt("id"),
            .name = json.GetString("name"),
            .token = json.GetString("token"),
            .appleId = json.GetString("appleId"),
            .facebookId = json.GetString("facebookId"),
            .googleId = json.GetString("googleId")};
}

}  // namespace CorvellKit::RestAPI
