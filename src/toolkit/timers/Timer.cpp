#include "toolkit/timers/Timer.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"

namespace GameCore {

void Timer::Describe(Engine::Fields<Timer>& fields) {
    // Read as 0, a timer written wrong would run out as it starts: a mission's time would be up at once.
    fields.Add("seconds", &Timer::seconds).AtLeast(0).Add("isUnscaled", &Timer::isUnscaled);
}

Timer& Timer::Run() {
    startTime = CurrentTime();
    return *this;
}

float Timer::CurrentTime() const { return Engine::Time::Now(isUnscaled); }

float Timer::Left() const { return std::max(seconds - Passed(), 0.0f); }

int Timer::LeftInt() const { return Engine::CeilToInt(Left()); }

float Timer::Passed() const { return CurrentTime() - startTime; }

int Timer::PassedInt() const { return Engine::TruncateToInt(Passed()); }

void Timer::EndWithin(double secondsFromNow) {
    seconds = std::min(seconds, Passed() + static_cast<float>(std::max(secondsFromNow, 0.0)));
}

void ActionTimer::UpdateActions() {
    const bool complete = IsComplete();
    const Engine::LifeToken life = Token();
    OnUpdate.Raise();
    if (complete && life.IsAlive()) OnFinish.Raise();
}

}  // namespace GameCore
