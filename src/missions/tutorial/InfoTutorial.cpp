/*
 * Shows the scene's unseen cards one after another over a stopped battle. ShowRoutine picks the
 * due ones, and closing a card saves its key in Preferences, which keeps it out of later runs. The
 * metrics event for a card is sent from the same close callback.
 */
#include "missions/tutorial/InfoTutorial.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/configs/UnitConfigs.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/mission/UIUnitPresentation.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float DimmedBattleSound = 0.5f;

void SetBattleSound(float multiplier) {
    if (const auto audio = AudioManager::Instance()) audio->SceneSFX().SetVolumeOverrideMultiplier(multiplier);
}

}  // namespace

REGISTER_TYPE(InfoTutorial_Penetration, InfoTutorial);
REGISTER_TYPE(InfoTutorial_Polygon, InfoTutorial);
REGISTER_TYPE(InfoTutorial_Seabattle, InfoTutorial);
REGISTER_TYPE(InfoTutorialManager, GameSingleton<InfoTutorialManager>);

void InfoTutorial::Describe(Fields<InfoTutorial>& fields) { fields.Required("config", &InfoTutorial::config); }

// The key is built from Name(), so renaming a tutorial would make its card show again to players
// who have closed it.
void InfoTutorial::Save() { Preferences::SetInt(PrefsKey(), 1); }

bool InfoTutorial::HasSave() const { return Preferences::HasKey(PrefsKey()); }

void InfoTutorial_Penetration::Describe(Fields<InfoTutorial_Penetration>& fields) {
    fields.Required("ShowAfterMission", &InfoTutorial_Penetration::ShowAfterMission);
}

void InfoTutorialManager::Describe(Fields<InfoTutorialManager>& fields) {
    fields.Add("infoTutorials", &InfoTutorialManager::infoTutorials);
}

std::shared_ptr<InfoTutorial> InfoTutorialManager::GetTutorial(std::string_view name) const {
    for (const auto& tutorial : infoTutorials) {
        if (tutorial->Name() == name) return tutorial;
    }
    return nullptr;
}

// The due list is fixed before the wait, so a card that becomes due during it is left for a later
// call. An empty condition means no wait.
Routine InfoTutorialManager::ShowRoutine(std::optional<MissionKey> key, std::function<bool()> condition) {
    std::vector<std::shared_ptr<InfoTutorial>> due;
    for (const auto& tutorial : infoTutorials) {
        if (!tutorial->HasSave() && tutorial->ShouldShow(key)) due.push_back(tutorial);
    }
    if (due.empty()) co_return;
    if (condition) co_await Until(condition);

    PlayInterfaceSound("OpenIntroWindow");
    SetBattleSound(DimmedBattleSound);
    // Time stops only after the condition has come true, so the battle can still run while it is
    // awaited.
    Time::SetScale(0);
    const auto layer = UIManager::MainLayer();
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIUnitPresentation>()});
    const auto card = layer->GetElement<UIUnitPresentation>();
    for (const auto& tutorial : due) {
        // Saving happens on closing, not on showing: a card cut off before that stays due.
        card->Set(*tutorial->config, [tutorial, layer, key] {
            tutorial->Save();
            layer->CloseTopState();
            GameMetricsTutorial::SendPresentationEvent(key);
        });
        layer->AddState(state);
        // Holds the loop until this card is gone, because the next pass fills the same card
        // element again.
        co_await Until([card] { return !card->IsActive(); });
    }
    // Both go back to 1, not to the values they had before the cards.
    SetBattleSound(1);
    Time::SetScale(1);
}

}  // namespace GameCore
