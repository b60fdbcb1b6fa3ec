#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "missions/polygon/IScoresAggregator.h"
#include "toolkit/timers/Timer.h"

namespace GameCore {

class Condition;
class Mission;
class Target;

/// The practice range: it brings up its targets, some at once and then one more every so often until each has been up,
/// and sums the scores of those destroyed while its mission runs.
class TargetsController : public Engine::Component, public IScoresAggregator {
public:
    static void Describe(Engine::Fields<TargetsController>& fields);

    float Scores() const override { return _scores; }
    void SetScores(float scores);
    Engine::Event<>& OnScoresChanged() override { return _onScoresChanged; }

    const std::vector<Engine::Ref<Target>>& Targets() const { return _targets; }

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    void InitTargets();
    /// One target never up before, chosen at random; none once all have been.
    void ActivateRandomTarget();
    void RunTimer();
    void OnTargetDie(const Engine::Ref<Target>& target);
    void OnMissionEnded(const Engine::Ref<Mission>& mission, const Engine::Ref<Condition>& condition);
    /// The mission has ended and stays so.
    bool IsCeaseFire() const;

    int startTargetsCount = 5;
    float ActivationTime = 3;  ///< s of game time
    std::vector<Engine::Ref<Target>> _targets;
    std::optional<ActionTimer> _activationTimer;
    float _scores = 0;
    Engine::Event<> _onScoresChanged;
    /// The mission has read the score and paid it: a shell still in the air scores nothing more.
    bool _isCeaseFire = false;
    Engine::Ref<Mission> _endedMission;
};

}  // namespace GameCore
