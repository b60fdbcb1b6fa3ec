#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Starts the first attribution SDK in a build without the backend kit, whose own adapter does it otherwise.
class AppsFlyerController : public Engine::Component {
public:
    static void Describe(Engine::Fields<AppsFlyerController>& fields);

    /// `customerId` may be empty.
    Engine::Routine InitializeAppsFlyer(bool isDebugEnabled, std::string customerId);

private:
    std::string _appKey;
    std::string _iosAppId;
};

/// Its name in content, where the plain one is the kit's adapter.
using StandaloneAppsFlyerController = AppsFlyerController;
