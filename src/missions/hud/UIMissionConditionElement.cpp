/*
 * Keeps one condition's line in step with it through events. Binding and enabling both draw the
 * state and call Listen, and _listenedTo keeps the handlers from being added twice. A done event
 * animates the mark with a sound, while a rebind, an enable or a language change redraws the line
 * through SetView without either.
 */
#include "missions/hud/UIMissionConditionElement.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/AudioManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float FillDuration = 0.3f;   ///< s
constexpr float PunchDuration = 0.3f;  ///< s
constexpr float Punch = 0.5f;

}  // namespace

REGISTER_TYPE(UIMissionConditionElementBase, Component);

void UIMissionConditionElementBase::Describe(Fields<UIMissionConditionElementBase>& fields) {
    fields.Add("conditionText", &UIMissionConditionElementBase::conditionText)
        .Add("checkmarkBack", &UIMissionConditionElementBase::checkmarkBack)
        .Add("checkmark", &UIMissionConditionElementBase::checkmark)
        .Add("completeCheckmarkColor", &UIMissionConditionElementBase::completeCheckmarkColor)
        .Add("defaultCheckmarkColor", &UIMissionConditionElementBase::defaultCheckmarkColor);
}

void UIMissionConditionElementBase::SetText(std::string text) {
    if (conditionText) conditionText->SetText(std::move(text));
}

void UIMissionConditionElementBase::SetView() {
    const Ref<Condition> condition = Data();
    if (!condition) return;
    SetCheckmark(condition->Done(), false);
    SetText(condition->Title());
}

void UIMissionConditionElementBase::Listen() {
    if (_listenedTo || !Data()) return;
    // Set before Subscribe, which reads it; StopListening likewise clears it only after
    // Unsubscribe.
    _listenedTo = Data();
    Subscribe();
}

void UIMissionConditionElementBase::StopListening() {
    if (!_listenedTo) return;
    Unsubscribe();
    _listenedTo = nullptr;
}

void UIMissionConditionElementBase::Subscribe() {
    _listenedTo->OnDone.Subscribe(this, &UIMissionConditionElementBase::OnConditionDone);
    Loc::OnChangeLanguage->Subscribe(this, &UIMissionConditionElementBase::SetView);
}

void UIMissionConditionElementBase::Unsubscribe() {
    // Qualified, because the member of the same name hides the engine's function.
    Engine::Unsubscribe(_listenedTo, &Condition::OnDone, this, &UIMissionConditionElementBase::OnConditionDone);
    Loc::OnChangeLanguage->Unsubscribe(this, &UIMissionConditionElementBase::SetView);
}

void UIMissionConditionElementBase::OnConditionDone(const Ref<Condition>& condition) {
    AudioManager::Instance()->PlaySound("ConditionCompleted");
    SetCheckmark(condition->Done(), true);
}

void UIMissionConditionElementBase::SetCheckmark(bool complete, bool animate) {
    if (!checkmark) return;
    checkmark->GetObject()->SetActive(complete);
    if (complete && animate) {
        // Emptied first, so the mark does not show full before the tween begins.
        checkmark->SetFillAmount(0);
        const Tween fill = TweenValue(checkmark, 0.0f, 1.0f, FillDuration,
                                      [image = checkmark](float amount) { image->SetFillAmount(amount); });
        TweenSequence sequence(checkmark);
        sequence = sequence.Append(fill);
        if (checkmarkBack) {
            sequence = sequence.Append(TweenPunchScale(checkmarkBack->GetTransform(), Vector3(Punch), PunchDuration));
        }
        // Fill and punch run one after the other, 0.3 s + 0.3 s = 0.6 s with a back image and 0.3
        // s without. Unscaled time keeps a slowed or paused game from holding them up.
        sequence.SetUnscaled();
    }
    // The back tells done from not done by its colour; the mark has one colour and is switched on
    // or off instead.
    if (checkmarkBack) checkmarkBack->SetColor(complete ? completeCheckmarkColor : defaultCheckmarkColor);
    checkmark->SetColor(completeCheckmarkColor);
}

}  // namespace GameCore
