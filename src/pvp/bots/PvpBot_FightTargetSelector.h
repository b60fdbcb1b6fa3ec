#pragma once

#include <vector>

#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/units/UnitInterfaces.h"
#include "pvp/bots/BotDifficultySettings.h"
#include "toolkit/collections/RandomWeighted.h"

namespace Vuroza::UnitComponents {
class UnitTargetDetector;
}

namespace GameCore {

class IPvpMatchContext;
class PvpCannon;
class PvpCannonPosition;
class PvpCannonTargetDetector;
class PvpPlayer;

/// A bot gun's choice of target: up to nine options, each weighted by its kind, drawn at random. The choice holds
/// until the target stops being effective or something asks for a new one: a newcomer while there is none, the bot's
/// own move, a forced target.
class PvpBot_FightTargetSelector : public ::Vuroza::UnitComponents::FightTargetSelectorBase, public IDeathable {
public:
    using FightTargetRef = ::Vuroza::UnitComponents::FightTargetRef;

    /// One option of a choice.
    struct TargetWeight : Template::Tools::IWeighted {
        TargetWeight(FightTargetRef target, int weight) : Target(std::move(target)), Weight_(weight) {}
        int Weight() const override { return Weight_; }

        FightTargetRef Target;
        int Weight_ = 0;
    };

    static void Describe(Engine::Fields<PvpBot_FightTargetSelector>& fields);

    /// The bot's own moves ask for a new choice from now on.
    void Init(const Engine::Ref<IPvpMatchContext>& matchContext, const Engine::Ref<PvpPlayer>& owner);

    FightTargetRef CurrentTarget() const override;
    /// Used while it stays effective; none clears it.
    void ForceTarget(const FightTargetRef& target) override;
    void Reset() override {}
    /// Stops choosing, with no target.
    void Death() override;
    bool IsVisible(const Engine::Ref<Engine::Transform>&) const { return true; }

    const BotTargetSelectionSettings& WeightSettings() const { return _targetWeightSettings; }
    void SetWeightSettings(const BotTargetSelectionSettings& settings) { _targetWeightSettings = settings; }

    bool CheckTargetIsEffective(const FightTargetRef& target) const;
    /// None when there is no option, or no option has a weight above 0.
    FightTargetRef SelectBestTarget();
    /// 0 to 5, by whom the enemy aims at and who aims at it.
    int CalculateThreat(const FightTargetRef& enemy) const;

    /// The options of the last choice, in the order they were added.
    std::vector<TargetWeight> CurrentTargetOptionsWeights;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnLateFrame() override;

private:
    Engine::Routine SelectTargetRoutine();
    void SetCurrentTarget(const FightTargetRef& target);
    void UpdateTargetOptions();
    std::vector<FightTargetRef> EffectiveEnemies() const;
    FightTargetRef ObservablePlayerCannonUnit() const;

    void OnNewTargetInRange(FightTargetRef target);
    void OnCannonSwitchPosition(const Engine::Ref<PvpPlayer>& player, const Engine::Ref<PvpCannon>& cannon,
                                const Engine::Ref<PvpCannonPosition>& position);
    void OnBeingTargeted(Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> detector,
                         FightTargetRef attacker);

    Engine::Ref<::Vuroza::UnitComponents::UnitTargetDetector> _unitDetector;
    Engine::Ref<PvpCannonTargetDetector> _cannonDetector;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase> _beingTargetedDetector;
    Engine::Ref<IPvpMatchContext> _matchContext;
    Engine::Ref<PvpPlayer> _owner;
    BotTargetSelectionSettings _targetWeightSettings;
    FightTargetRef _currentTargetCache;
    bool _checkPriority = false;  ///< only the highest target priority present is considered
    FightTargetRef _forcedTarget;
    bool _checkBetterTargetRequired = false;
    bool _drawDebugShapes = false;
    bool _showLog = false;
    Engine::RoutineHandle _mainRoutine;
    bool _started = false;
};

}  // namespace GameCore
