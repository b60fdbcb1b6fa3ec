#include "game/flow/GameManager.h"

#include "battle/cannon/records/CannonsManager.h"
#include "engine/Application.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "platform/FacebookSdk.h"
#include "screens/dialogs/Dialog.h"
#include "screens/widgets/covers/UICover.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/network/NetSystem.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UILayer.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(GameManager, GameSingleton<GameManager>);

void GameManager::Describe(Fields<GameManager>& fields) {
    fields.Add("targetFps", &GameManager::_targetFps)
        .Add("facebookAppId", &GameManager::_facebookAppId)
        .Required("coverLayer", &GameManager::coverLayer)
        .Required("progressionController", &GameManager::_progressionController)
        .Operation("SetAdvertisingTrackingEnabled", &GameManager::SetAdvertisingTrackingEnabled);
}

bool GameManager::IsProduction() { return CorvellKit::CorvellKitConfig::Get().Server.IsProduction(); }

void GameManager::SetGameState(std::shared_ptr<DunmarTools::SMRoutineState> state) {
    Instance()->_gameState->SetState(std::move(state));
}

Ref<UICoverMain> GameManager::ShowLoadingCover(std::string key) {
    const auto cover = coverLayer->GetElement<UICoverMain>(key);
    coverLayer->SetState({UIKey<UICoverMain>(key)});
    cover->SetProgressAndText(0, {});
    if (!cover->IsActive()) cover->Show();
    return cover;
}

void GameManager::Restart() { Dialog::ShowSimpleMessage("Attention", "Please restart application manually", "Oк"); }

void GameManager::SetAdvertisingTrackingEnabled() {
    Platform::IFacebookSdk::Current().SetAdvertiserTrackingEnabled(true);
}

void GameManager::OnCreated() {
    SetShouldNotDestroySingleton(true);
    InitializeFacebook();
    GameSingleton::OnCreated();
    if (IsProduction()) Log::SetEnabled(false);
}

void GameManager::InitializeFacebook() const {
    using Platform::IFacebookSdk;
    if (_facebookAppId.empty()) {
        Log::Info("Facebook app id is empty");
    } else if (IFacebookSdk::Current().IsInitialized()) {
        Log::Info("Facebook already initialized");
        IFacebookSdk::Current().ActivateApp();
    } else {
        Log::Info("Facebook start init");
        IFacebookSdk::Current().Init(_facebookAppId, [] {
            Log::Info("{} to Initialize the Facebook SDK",
                      IFacebookSdk::Current().IsInitialized() ? "Success" : "Failed");
        });
    }
}

void GameManager::OnStarted() {
    if (IsInstance()) StartRoutine(StartUp());
}

Routine GameManager::StartUp() {
    Application::Current().targetFrameRate = _targetFps;
    AudioManager::Instance()->Set();
    _gameState = std::make_unique<DunmarTools::StateMachineRoutine>("Game", this);

    const std::string scene = Scenes::Active()->Name();
    if (scene == "Starter") {
        const auto cover = ShowLoadingCover();
        cover->ShowImmediately();
        cover->InitializeDefaultAnimation();
    } else if (scene == "MainMenu") {
        AudioManager::Instance()->PlayMusic("Main");
    }
    if (scene == "Starter" || scene == "MainMenu") {
        co_await StartServices();
        EnterFirstState();
    }
}

Routine GameManager::StartServices() {
    co_await ConfigsProvider::Instance()->Init();
    CannonsManager::Instance()->Init(CampaignManager::CurrentCampaign(), /*forceOverride=*/true);

    CorvellKit::NetSystem::onRequestFailed->Subscribe(this, &GameManager::OnCorvellKitConnectionProblem);
    Log::Info("CorvellKit+Shop initialization stage finished.");

    _progressionController->Init();
}

void GameManager::EnterFirstState() {}

void GameManager::OnCorvellKitConnectionProblem() { StartRoutine(HandleCorvellKitConnectionProblem()); }

Routine GameManager::HandleCorvellKitConnectionProblem() {
    constexpr float ReconnectDelay = 10;  // s

    Log::Error("Connection problem detected.");
    if (Network::IsReachable()) {
        Log::Info("Waiting 10 secs before reconnecting...");
        co_await Seconds(ReconnectDelay);
        Log::Info("Reconnecting.");
    } else {
        Log::Info("Awaiting internet reachability...");
        co_await Until(Network::IsReachable);
        Log::Info("Internet reachability restored.");
    }
    CorvellKit::NetSystem::Instance()->ContinueProcessing();
}

}  // namespace GameCore
