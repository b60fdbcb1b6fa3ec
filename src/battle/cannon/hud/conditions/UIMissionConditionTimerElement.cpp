/*
 * Shows a timed condition as a coloured minutes and seconds clock, with a tick sound near the end.
 * SetView draws the time left at once, and OnChangeTimer redraws it on each timer event while
 * subscribed. Both go through SetText, but only the event can make a sound, so rebuilding the view
 * stays silent.
 */
#include "battle/cannon/hud/conditions/UIMissionConditionTimerElement.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "ui/audio/AudioManager.h"

using namespace Engine;

namespace GameCore {

namespace {

/// The last seconds tick.
constexpr int TickingSeconds = 10;

}  // namespace

REGISTER_TYPE(UIMissionConditionTimerElement, UIMissionConditionElementBase);
REGISTER_TYPE(UIMissionConditionElement_KillAll, UIMissionConditionElementBase);

void UIMissionConditionTimerElement::Describe(Fields<UIMissionConditionTimerElement>& fields) {
    fields.Add("timerColor", &UIMissionConditionTimerElement::timerColor)
        .Add("timerColorDefault", &UIMissionConditionTimerElement::timerColorDefault)
        .Add("secondsToChangeColor", &UIMissionConditionTimerElement::secondsToChangeColor);
}

void UIMissionConditionTimerElement::Subscribe() {
    UIMissionConditionElement::Subscribe();
    CurrentData->OnChangeTimer.Subscribe(this, &UIMissionConditionTimerElement::OnChangeTimer);
}

void UIMissionConditionTimerElement::Unsubscribe() {
    UIMissionConditionElement::Unsubscribe();
    Engine::Unsubscribe(CurrentData, &IsTimeOver::OnChangeTimer, this, &UIMissionConditionTimerElement::OnChangeTimer);
}

void UIMissionConditionTimerElement::SetView() {
    UIMissionConditionElement::SetView();
    // A list built again while the clock runs shows what is left of it.
    if (CurrentData) SetText(CurrentData->Title(), CurrentData->SecondsLeft());
}

void UIMissionConditionTimerElement::OnChangeTimer(int seconds) {
    SetText(CurrentData->Title(), seconds);
    // The limit is inclusive, so an event with 10 seconds left already ticks, and so does one with
    // 0.
    if (seconds <= TickingSeconds) {
        if (const auto audio = AudioManager::Instance()) audio->PlaySound("TimerTick");
    }
}

// The title is accepted but not shown: the clock takes up the whole line.
void UIMissionConditionTimerElement::SetText(const std::string&, int seconds) {
    // At exactly secondsToChangeColor the colour has already changed. With a limit of 30, 31
    // seconds is drawn in the default colour and 30 in timerColor.
    const Color color = static_cast<float>(seconds) > secondsToChangeColor ? timerColorDefault : timerColor;
    // Minutes within the hour, as a time span shows them.
    const int minutes = (seconds / 60) % 60;
    UIMissionConditionElementBase::SetText(
        fmt::format("<color=#{}>{:02}:{:02}", ToHexRgb(color), minutes, seconds % 60));
}

}  // namespace GameCore
