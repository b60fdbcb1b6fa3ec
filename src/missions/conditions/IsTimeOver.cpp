/*
 * Starts a timer when enabled and polls it each frame, ending the condition when the timer is
 * complete and announcing the whole seconds left when they change.
 */
#include "missions/conditions/IsTimeOver.h"

#include <cmath>

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(IsTimeOver, Condition);

void IsTimeOver::Describe(Fields<IsTimeOver>& fields) { fields.Required("timer", &IsTimeOver::timer); }

void IsTimeOver::OnEnabled() {
    timer.Run();
    // Starts at the full length, so that length is not announced: a 2.5 s timer begins at 3.
    time = static_cast<int>(std::ceil(timer.Seconds()));
}

void IsTimeOver::OnFrame() {
    // The timer stays complete on later frames; the Done() check keeps the end from being raised
    // again.
    if (timer.IsComplete() && !Done()) {
        SetCount(Count() + 1);
        SetDone(true);
    }
    if (timer.LeftInt() != time) {
        time = timer.LeftInt();
        OnChangeTimer.Raise(time);
    }
}

int IsTimeOver::SecondsLeft() const {
    return IsActiveAndEnabled() ? timer.LeftInt() : static_cast<int>(std::ceil(timer.Seconds()));
}

std::string IsTimeOver::GetDebugInfo() const { return fmt::format("{} sec", timer.LeftInt()); }

}  // namespace GameCore
