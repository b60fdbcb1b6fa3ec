/*
 * Scripts status 0 replies for the kit's install, launch, login and new-game requests, and writes
 * this server's address into the one shared kit config. The constructor sets the replies,
 * Configure directs the kit to them, and Bodies reads back what was posted.
 */
#include "support/Backend.h"

using namespace CorvellKit;
using Engine::JSONObject;

namespace Testing {

ScriptedServer::Reply Backend::Envelope(int status, JSONObject members) {
    // Envelope(0, {{"userId", 41}}) gives userId 41 beside a code object of status 0 and message
    // "scripted".
    return {members.Add("code", JSONObject{{"status", status}, {"message", "scripted"}}).ToString()};
}

Backend::Backend() {
    const JSONObject user{{"id", UserId}, {"name", "Gunner"}, {"token", Token}, {"googleId", "g-1"}};
    On("", Envelope(0));
    On("/stats/install", Envelope(0, {{"userId", InstallId}}));
    On("/auth/launch", Envelope(0, {{"sessionUuid", Session}}));
    for (const char* path : {"/auth/login", "/auth/new_game"}) {
        On(path, Envelope(0, {{"user", user}, {"sessionUuid", Session}}));
    }
}

CorvellKitConfig& Backend::Configure() const {
    CorvellKitConfig& config = CorvellKitConfig::Get();
    config.LogLevel = LoggerMode::Verbose;
    config.ServiceMonitoringConfig.EnableServiceMonitoring = false;
    config.Server.Mode = ServerConfig::ServerMode::StatServer;
    // Both environments name this server, so requests stay here whichever one the kit picks.
    config.Server.StatServerConfig = {.AppId = 12,
                                      .DevelopStatServerUrl = Url(),
                                      .ProductionStatServerUrl = Url(),
                                      .DevelopDefaultDomainSet = {{"global", Url()}},
                                      .ProductionDefaultDomainSet = {{"global", Url()}}};
    return config;
}

std::vector<JSONObject> Backend::Bodies(const std::string& path) const {
    std::vector<JSONObject> bodies;
    // Each body must be JSON, as the result is unwrapped unchecked.
    for (const Request& request : Requests(path)) bodies.push_back(JSONObject::Parse(request.body).value());
    return bodies;
}

}  // namespace Testing
