#include "services/kit/core/AuthImpl.h"

#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/network/CorvellRestAPI.h"

using namespace Engine;
using namespace CorvellKit::RestAPI;

namespace CorvellKit::AuthImpl {
namespace {

constexpr float FirstRetryDelay = 1;  ///< real s after the first failed round; each later one doubles it
constexpr float MaxRetryDelay = 180;  ///< real s

/// A failure that comes back round after round is logged when first seen, and its repeats once, counted.
struct RepeatedFailure {
    ~RepeatedFailure() { Flush(); }

    void Note(const std::string& text) {
        if (text == _text) {
            ++_repeats;
            return;
        }
        Flush();
        _text = text;
        Logger::LogError(text);
    }

    void Flush() {
        if (_repeats > 0) Logger::LogError(fmt::format("{} (and {} times more, a while apart)", _text, _repeats));
        _text.clear();
        _repeats = 0;
    }

    std::string _text;
    int _repeats = 0;
};

struct Authorization {
    bool _tokenTestSuccess = false;
    std::shared_ptr<CorvellRestAPI> _restApi;
    std::string _failure;  ///< of the round under way
};
Static<Authorization> current;
Static<RepeatedFailure> failures;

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
        const auto [message, status] = request->Outcome();
        current->_failure = fmt::format("The saved token was refused with {0} ({1})", status, message);
        PrefsStorage::SetToken(std::nullopt);
        current->_restApi->SetToken(std::nullopt);
    }
}

Routine TryLoginWithDeviceIdAndGetToken(Client client, bool isFirstRound) {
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
    } else if (isFirstRound) {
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
        current->_failure = fmt::format("Unexpectedly failed to start new game with {0} ({1})", status, message);
    }
}

}  // namespace

Routine Authorize(std::shared_ptr<CorvellRestAPI> restApi, std::string appVersion, std::string pluginVersion,
                  OptionalText appId, std::shared_ptr<const AbGroups> abGroups) {
    *current = {._tokenTestSuccess = false, ._restApi = restApi};
    const Client client{appVersion, pluginVersion, OrEmpty(appId), abGroups};
    // A backend that answers nonsense at once must not be asked again at once, round after round.
    float retryDelay = FirstRetryDelay;
    for (bool isFirstRound = true; !IsAuthorized(); isFirstRound = false) {
        current->_failure.clear();
        const bool hadToken = PrefsStorage::Token().has_value();
        if (hadToken) {
            co_await CheckTokenIsValidAndTrackLaunch(client);
        } else {
            co_await TryLoginWithDeviceIdAndGetToken(client, isFirstRound);
            if (!IsAuthorized()) co_await StartNewGameAndGetToken(client);
        }
        if (IsAuthorized()) break;
        // A refused token is followed by a login at once, as before.
        if (hadToken && !PrefsStorage::Token()) continue;
        failures->Note(current->_failure);
        co_await RealSeconds(retryDelay);
        retryDelay = std::min(retryDelay * 2, MaxRetryDelay);
    }
    failures->Flush();
}

bool IsAuthorized() { return current->_tokenTestSuccess; }

void ResetToken() {
    PrefsStorage::SetToken("");
    if (current->_restApi) current->_restApi->SetToken("");
}

}  // namespace CorvellKit::AuthImpl
