/*
 * Shows a loading cover, brings in the asset test scene behind it, then waits for a flag before
 * handing over to the menu state. The controller in that scene sets the flag through RequestExit,
 * so the two classes meet only at that bool. The same button also works when this state is not the
 * current one, by going to the menu directly or, with no game manager at all, by loading the first
 * scene.
 */
#include "admin/testing/assets/State_AssetPerformanceTesting.h"

#include "admin/settings/AdminSettingsPrefsSaving.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/states/State_Menu.h"
#include "screens/widgets/covers/UICover.h"
#include "toolkit/routines/Waits.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace Velmora::AssetPerformanceTesting {
namespace {

constexpr float MusicTransition = 4.0f;  ///< s
constexpr const char* FirstScene = "Starter";

}  // namespace

REGISTER_QUALIFIED_TYPE(Velmora::AssetPerformanceTesting::AssetPerformanceTestingController, Engine::Component);

Routine State_AssetPerformanceTesting::Enter() {
    const Ref<UICoverMain> cover = GameManager::Instance()->ShowLoadingCover();
    cover->InitializeDefaultAnimation();
    // Waits for the cover's animation to end before the main layer is emptied below.
    co_await While([cover] { return cover->IsPlaying(); });

    UIManager::MainLayer()->Clean();
    Log::Info("Loading AssetPerformanceProfiling scene...");
    // The load fills the second half of the bar: a load progress of 0.5 shows as 0.5 + 0.5 * 0.5 =
    // 0.75.
    co_await SceneManager::Instance()->LoadAssetTestSceneAsync(
        [cover](float p) { cover->SetProgress(0.5f + 0.5f * p); });
    Log::Info("AssetPerformanceProfiling scene loaded.");

    if (const auto saver = Scenes::Find<Template::AdminSettings::AdminSettingsPrefsSaving>()) saver->LoadFromPrefs();
    cover->SetProgress(1);
    AudioManager& audio = *AudioManager::Instance();
    audio.SceneSFX().SetVolumeOverrideMultiplier(1);
    audio.PlayMusicWithFade("Battle", MusicTransition);
    cover->Hide();

    // The routine stays here for as long as the test is open. A request made while the scene still
    // loads is kept in the flag and ends the state as soon as this line is reached.
    co_await While([this] { return !_isExitRequested; });
    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
}

void AssetPerformanceTestingController::Describe(Fields<AssetPerformanceTestingController>& fields) {
    fields.Add("autoStart", &AssetPerformanceTestingController::_autoStart)
        .Operation("OnPressed", &AssetPerformanceTestingController::OnPressed);
}

void AssetPerformanceTestingController::OnCreated() {
    // Active only when the scene runs without a game manager, which is when nothing else has
    // started the game around it.
    if (_autoStart) _autoStart->SetActive(!GameManager::Instance());
}

void AssetPerformanceTestingController::OnPressed() {
    if (const auto state = GameManager::CurrentState<State_AssetPerformanceTesting>()) {
        state->RequestExit();
    } else if (GameManager::Instance()) {
        GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
    } else {
        Scenes::Load(FirstScene);
    }
}

}  // namespace Velmora::AssetPerformanceTesting
