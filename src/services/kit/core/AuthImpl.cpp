#include "services/kit/core/AuthImpl.h"

#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/network/CorvellRestAPI.h"

using namespace Engine;
using namespace CorvellKit::RestAPI;

namespace CorvellKit::AuthImpl {
namespace {

struct Authorization {
    bool _tokenTestSuccess = false;
    std::shared_ptr<CorvellRestAPI> _restApi;
};
Static<Authorization> current;

/// What the application says of itself in all three requests.
struct Client {
    std::string GroupFor(AbGroupsRequestType type) const { return OrEmpty(abGroups->GetGroup(type)); }

    std::string appVersion;
    std::string pluginVersion;
    std::string appId;
    std::shared_ptr<const AbGroups> abGroups;
};

float AnnouncedPingPeriod() {
    const SessionTrackingConfig& config = CorvellKitConfig::Get().SessionTracking;
    return config.EnableSessionTracking ? config.RequestPeriodSecInitial : 0;
}

OptionalText NullIfEmpty(const std::string& text) { return text.empty() ? OptionalText() : text; }

void ApplyUserDataFromResponse(const std::optional<BaseUserResponse>& response) {
    if (!response || response->user.token.empty())
        throw std::logic_error("The backend accepted the user but gave no token");

    const UserData& user = response->user;
    PrefsStorage::SetToken(user.token);
    PrefsStorage::SetUserId(user.id);
    PrefsStorage::SetUsername(user.name);
    if (!CorvellKitConfig::Get().Stat.EnableChildMode) {
        PrefsStorage::SetFacebookId(NullIfEmpty(user.facebookId));
        PrefsStorage::SetGoogleId(NullIfEmpty(user.googleId));
        PrefsStorage::SetAppleId(NullIfEmpty(user.appleId));
    }
    current->_restApi->SetToken(user.token);
    current->_tokenTestSuccess = true;
}

Routine CheckTokenIsValidAndTrackLaunch(Client client) {
    current->_restApi->SetToken(PrefsStorage::Token());
    const auto request = current->_restApi->Launch({.version = client.appVersion,
                                                    .pluginVersion = client.pluginVersion,
                                                    .abGroup = client.GroupFor(AbGroupsRequestType::AuthLaunch),
                                                    .playtimeTimeout = AnnouncedPingPeriod(),
                                                    .uuid = PrefsStorage::UserUuid()});
    co_await request->WaitForResponse();

    // Only a launch may be accepted with a negative status.
    if (request->Outcome().status <= ErrorCode::Success) {
        current->_tokenTestSuccess = true;
    } else {
        PrefsStorage::SetToken(std::nullopt);
        current->_restApi->SetToken(std::nullopt);
    }
}

Routine TryLoginWithDeviceIdAndGetToken(Client client) {
    const auto request = current->_restApi->Login({.appleId = OrEmpty(PrefsStorage::AppleId()),
                                                   .deviceId = OrEmpty(PrefsStorage::DeviceId()),
                                                   .facebookId = OrEmpty(PrefsStorage::FacebookId()),
                                                   .googleId = OrEmpty(PrefsStorage::GoogleId()),
                                                   .language = OrEmpty(PrefsStorage::Language()),
                                                   .name = OrEmpty(PrefsStorage::Username()),
                                                   .v = client.appVersion,
                                                   .appUserId = OrEmpty(CorvellKitStartUp::ExternalUserId()),
                                                   .appId = client.appId,
                                                   .abGroup = client.GroupFor(AbGroupsRequestType::AuthLogin),
                                                   .playtimeTimeout = AnnouncedPingPeriod(),
                                                   .uuid = PrefsStorage::UserUuid()});
    co_await request->WaitForResponse();

    if (request->IsSuccess()) {
        ApplyUserDataFromResponse(request->GetResponse());
    } else {
        const auto [message, status] = request->Outcome();
        Logger::Log(fmt::format(
            "Failed to login with {0} ({1}) -- probably new game haven't been started yet, starting new game...",
            status, message));
    }
}

Routine StartNewGameAndGetToken(Client client) {
    const auto request = current->_restApi->StartNewGame({.appId = client.appId,
                                                          .deviceId = OrEmpty(PrefsStorage::DeviceId()),
                                                          .language = OrEmpty(PrefsStorage::Language()),
                                                          .v = client.appVersion,
                                                          .pluginVersion = client.pluginVersion,
                                                          .abGroup = client.GroupFor(AbGroupsRequestType::AuthNewGame),
                                                          .playtimeTimeout = AnnouncedPingPeriod(),
                                                          .uuid = PrefsStorage::UserUuid()});
    co_await request->WaitForResponse();

    if (request->IsSuccess()) {
        ApplyUserDataFromResponse(request->GetResponse());
    } else {
        const auto [message, status] = request->Outcome();
        Logger::LogError(fmt::format("Unexpectedly failed to start new game with {0} ({1})", status, message));
    }
}

}  // namespace

Routine Authorize(std::shared_ptr<CorvellRestAPI> restApi, std::string appVersion, std::string pluginVersion,
                  OptionalText appId, std::shared_ptr<const AbGroups> abGroups) {
    *current = {._tokenTestSuccess = false, ._restApi = restApi};
    const Client client{appVersion, pluginVersion, OrEmpty(appId), abGroups};
    while (!IsAuthorized()) {
        if (PrefsStorage::Token()) {
            co_await CheckTokenIsValidAndTrackLaunch(client);
        } else {
            co_await TryLoginWithDeviceIdAndGetToken(client);
            if (!IsAuthorized()) co_await StartNewGameAndGetToken(client);
        }
    }
}

bool IsAuthorized() { return current->_tokenTestSuccess; }

void ResetToken() {
    PrefsStorage::SetToken("");
    if (current->_restApi) current->_restApi->SetToken("");
}

}  // namespace CorvellKit::AuthImpl
