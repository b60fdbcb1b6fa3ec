#include "game/flow/states/State_Menu.h"

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "meta/upgrades/DeliveryManager.h"
#include "screens/widgets/covers/UICover.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/LoadingTimeEventData.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/timers/TimeService.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;
using MetricService::FirebaseController;

namespace {

constexpr float MusicFade = 4;  ///< s

int WholeSeconds() { return static_cast<int>(Time::UnscaledNow()); }

}  // namespace

Routine State_Menu::Enter() {
    FirebaseController::Log("Entering State_Menu...");
    if (SceneManager::Instance()->CurrentSceneIndex() != SceneManager::LobbySceneIndex) co_await LoadLobbyScene();

    for (const auto& state : _uiStatesToOpen) UIManager::MainLayer()->AddState(state);
    if (const auto delivery = DeliveryManager::Instance()) delivery->SetActive(true);
    FirebaseController::Log("State_Menu ready.");
    if (callback) callback();
}

Routine State_Menu::LoadLobbyScene() {
    const int start = WholeSeconds();
    FirebaseController::Log("State_Menu, loading assets...");
    AudioManager::Instance()->PlayMusicWithFade("Main", MusicFade);
    const Ref<UICoverMain> cover = GameManager::Instance()->ShowLoadingCover();
    cover->InitializeDefaultAnimation();
    co_await While([cover] { return cover->IsPlaying(); });

    FirebaseController::Log("State_Menu, loading scene...");
    UIManager::MainLayer()->Clean();
    co_await SceneManager::Instance()->LoadSceneAsync(SceneManager::LobbySceneIndex,
                                                      [cover](float p) { cover->SetProgress(p); });
    co_await ConfigsProvider::Instance()->Init();

    cover->SetProgress(1);
    ProgressionController::Instance()->ResetOutdatedCampaignFlag();
    if (const auto time = TimeService::Instance()) {
        if (const auto& record = time->GetLoadingTimeEventData()) {
            const auto seconds = static_cast<int32_t>(DateTime::Now().ToUnixSeconds() - record->TimeToRemember);
            GameMetrics::SendLoadingScreenEvent(record->MissionKey,
                                                CampaignManager::GetMissionLevel(record->MissionKey),
                                                "post_loading_completed", seconds);
        }
    }
    cover->Hide();
    FirebaseController::Log(fmt::format("State_Menu, loading finished. Loading time: {}", WholeSeconds() - start));
    co_await NextFrame;
}

Routine State_Menu::Exit() {
    FirebaseController::Log("Exiting State_Menu.");
    co_return;
}

}  // namespace GameCore
