#pragma once

#include "services/kit/network/BaseRequest.h"

// The bodies and replies of the "/auth" group. Fields are named as on the wire.
namespace CorvellKit::RestAPI {

/// Announces the device.
struct AuthInitData {
    Engine::JSONObject ToJson() const;

    std::string uuid;
    std::string appId;
};

/// Opens a session with a saved token.
struct AuthLaunchData {
    Engine::JSONObject ToJson() const;

    std::string version;
    std::string pluginVersion;
    std::string abGroup;
    float playtimeTimeout = 0;  ///< s until the first session ping
    std::string uuid;
};

/// Finds the device's user.
struct LoginData {
    Engine::JSONObject ToJson() const;

    std::string appleId;
    std::string deviceId;
    std::string facebookId;
    std::string googleId;
    std::string language;
    std::string name;
    bool start = true;
    std::string v;          ///< the application's version
    std::string appUserId;  ///< the game's own user id
    std::string appId;
    std::string abGroup;
    float playtimeTimeout = 0;  ///< s until the first session ping
    std::string uuid;
};

/// Makes a user for the device.
struct NewGameData {
    Engine::JSONObject ToJson() const;

    std::string appId;
    std::string deviceId;
    std::string language;
    bool start = true;
    std::string v;  ///< the application's version
    std::string pluginVersion;
    std::string abGroup;
    float playtimeTimeout = 0;  ///< s until the first session ping
    std::string uuid;
};

/// A session ping.
struct AuthLiveData {
    Engine::JSONObject ToJson() const;

    std::string abGroup;
    float playtimeTimeout = 0;  ///< s until the next one
};

struct UserData {
    int id = 0;
    std::string name;
    std::string token;
    std::string appleId;
    std::string facebookId;
    std::string googleId;
};

struct BaseUserResponse : BaseResponse {
    explicit BaseUserResponse(const Engine::JSONObject& reply);

    UserData user;
};

using LoginResponse = BaseUserResponse;
using NewGameResponse = BaseUserResponse;

}  // namespace CorvellKit::RestAPI
