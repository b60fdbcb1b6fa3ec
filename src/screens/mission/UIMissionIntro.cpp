/*
 * Fills the briefing window and passes the player's decision on. One Set takes a campaign mission
 * and works out its ammunition; the other takes plain texts and hides the ammunition. Both store a
 * callback, and the continue and close buttons both end in OnConfirm, which runs it and closes the
 * window. Closing is therefore not a refusal: it goes on just as continuing does. The stored
 * mission key decides whether continuing also sends a tutorial event.
 */
#include "screens/mission/UIMissionIntro.h"

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "missions/Mission.h"
#include "missions/conditions/IsAmmoEmpty.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

// Stands for "no number": no limit for the mission's own shells, and no gun data for the bonus.
constexpr int Unlimited = -1;

// An empty term clears the label, so text from an earlier mission does not stay behind.
void SetText(const Ref<Label>& label, std::string_view term) {
    if (label) label->SetText(term.empty() ? std::string() : Loc::Localized(term));
}

}  // namespace

REGISTER_TYPE(UIMissionIntro, UIElement);

void UIMissionIntro::Describe(Fields<UIMissionIntro>& fields) {
    fields.Add("titleTMP", &UIMissionIntro::titleTMP)
        .Add("descriptionTMP", &UIMissionIntro::descriptionTMP)
        .Add("taskTMP", &UIMissionIntro::taskTMP)
        .Add("ammunitionTMP", &UIMissionIntro::ammunitionTMP)
        .Add("ammunitionBonusTMP", &UIMissionIntro::ammunitionBonusTMP)
        .Add("ammunitionElement", &UIMissionIntro::ammunitionElement)
        .Add("ammunitionBonusElement", &UIMissionIntro::ammunitionBonusElement)
        .Add("targetIcon", &UIMissionIntro::targetIcon)
        .Operation("OnContinue", &UIMissionIntro::OnContinue)
        .Operation("OnClose", &UIMissionIntro::OnClose);
}

void UIMissionIntro::Set(const MissionCollectionData& missionData, const Ref<Mission>& mission,
                         const Ref<CannonBase>& cannonBase, std::function<void()> complete, bool showAmmunition) {
    _missionKey = missionData.MissionKey;
    // Must be set before SetAmmunition, which reads it to decide what is visible.
    _showAmmunition = showAmmunition;
    const MissionInfo& info = missionData.Info();
    SetText(titleTMP, info.Title());
    SetText(taskTMP, info.SubTitle());
    SetText(descriptionTMP, info.Description());
    SetTargetIcon(info.TargetIcon());
    SetAmmunition(mission, cannonBase);
    onComplete = std::move(complete);
}

void UIMissionIntro::Set(const std::string& title, const std::string& description, const std::string& taskText,
                         const Sprite& taskIcon, std::function<void()> complete) {
    // Forgets the mission of an earlier Set, so that OnContinue sends no event under its key.
    _missionKey.reset();
    SetText(titleTMP, title);
    SetText(taskTMP, taskText);
    SetText(descriptionTMP, description);
    SetTargetIcon(taskIcon);
    _showAmmunition = false;
    if (ammunitionElement) ammunitionElement->SetActive(false);
    if (ammunitionBonusElement) ammunitionBonusElement->SetActive(false);
    onComplete = std::move(complete);
}

// The mission's own shells come from the first ammunition condition that is active in the scene;
// inactive ones are passed over. If there is none, or no mission, the count is unlimited.
void UIMissionIntro::SetAmmunition(const Ref<Mission>& mission, const Ref<CannonBase>& cannonBase) {
    int base = Unlimited;
    if (mission) {
        for (const auto& condition : mission->loseConditions) {
            const auto limit = condition.As<IsAmmoEmpty>();
            if (limit && limit->GetObject()->IsActiveInHierarchy()) {
                base = limit->ammoCount;
                break;
            }
        }
    }
    int bonus = Unlimited;
    if (const auto gun = cannonBase.As<CannonController>();
        gun && gun->FireBehaviour() && gun->FireBehaviour()->Data()) {
        const int perBox = gun->FireBehaviour()->Ammunition().ammoBoxData.AmmoCount();
        // The bonus is what the gun's box holds beyond the mission's limit. A limit of 12 and a
        // box of 20 show 12 and +8; a box of 10 gives 0. Without a limit, the infinity sign is
        // shown and the whole box counts as the bonus, +20.
        bonus = base == Unlimited ? perBox : std::max(perBox - base, 0);
    }
    if (ammunitionTMP) ammunitionTMP->SetText(base == Unlimited ? std::string(INFINITY_SYMBOL) : std::to_string(base));
    if (ammunitionBonusTMP) ammunitionBonusTMP->SetText("+" + std::to_string(bonus));
    if (ammunitionElement) ammunitionElement->SetActive(_showAmmunition);
    // A bonus of 0 and the -1 of a missing gun both fail this test, so the text written above
    // stays hidden in those cases.
    if (ammunitionBonusElement) ammunitionBonusElement->SetActive(_showAmmunition && bonus > 0);
}

void UIMissionIntro::SetTargetIcon(const Sprite& sprite) {
    if (!targetIcon) return;
    // Without a sprite the whole object is hidden, and the image keeps its former sprite unseen.
    targetIcon->GetObject()->SetActive(static_cast<bool>(sprite));
    if (sprite) targetIcon->SetSprite(sprite);
}

void UIMissionIntro::Show() {
    HoldTapsUnlessOpenedByTap();
    UIElement::Show();
}

void UIMissionIntro::OnContinue() {
    PlayTapSound();
    // Only a campaign mission has a key to report, and only this button reports it; OnClose sends
    // nothing.
    if (_missionKey) GameMetricsTutorial::SendButtonStartEvent(*_missionKey);
    OnConfirm();
}

void UIMissionIntro::OnClose() {
    PlayInterfaceSound("CloseWindow");
    OnConfirm();
}

void UIMissionIntro::OnConfirm() {
    // The callback runs while this window is still open. The next call closes whichever state is
    // on top, so the callback must leave this window there.
    if (onComplete) onComplete();
    UIManager::MainLayer()->CloseTopState();
}

// Tied to enabling rather than to Show, so the sound plays again whenever the window is enabled
// anew.
void UIMissionIntro::OnEnabled() {
    UIElement::OnEnabled();
    PlayInterfaceSound("OpenIntroWindow");
}

}  // namespace GameCore
