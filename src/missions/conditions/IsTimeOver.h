#pragma once

#include "missions/conditions/Condition.h"
#include "toolkit/timers/Timer.h"

namespace GameCore {

/// Done when its timer, which starts whenever the condition is enabled, has run out.
class IsTimeOver : public Condition {
public:
    static void Describe(Engine::Fields<IsTimeOver>& fields);

    std::string GetDebugInfo() const override;
    /// The whole seconds left, rounded up; the whole length while the condition is not running.
    int SecondsLeft() const;

    Timer timer;
    /// With the whole seconds left.
    Engine::Event<int> OnChangeTimer;

protected:
    void OnEnabled() override;

private:
    void OnFrame() override;

    int time = 0;  ///< s left when it was last announced
};

}  // namespace GameCore
