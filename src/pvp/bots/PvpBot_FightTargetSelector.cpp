/*
 * Chooses what a bot gun shoots at. A main coroutine makes a pick, then holds it until it stops
 * being effective or something requests a new one through a shared flag; detectors, position
 * switches and ForceTarget only set that flag and never change the target themselves. A pick
 * returns the forced target while it is effective, and otherwise rebuilds the list of weighted
 * options and draws from it. Each change goes through SetCurrentTarget, which tells the listeners.
 */
#include "pvp/bots/PvpBot_FightTargetSelector.h"

#include "battle/ai/targeting/FightController.h"
#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/ai/targeting/UnitTargetDetector.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/parts/UnitKinds.h"
#include "battle/units/weapons/GunController.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "pvp/bots/PvpCannonTargetDetector.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpBase.h"
#include "pvp/world/PvpCannon.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;
using ::Vuroza::UnitComponents::FightTargetRef;
using ::Vuroza::UnitComponents::FightTargetSelectorBase;

namespace {

// A reference can outlive its scene object, so being non-null is not enough to use a target.
bool IsPresent(const FightTargetRef& target) { return target && !target->IsSceneObjectDestroyed(); }

float DistanceTo(const Ref<Transform>& from, const FightTargetRef& target) {
    return Distance(from->Position(), target->GetTransform()->Position());
}

/// The first of the smallest by `key`, or none.
template <class Key>
FightTargetRef FirstLowest(const std::vector<FightTargetRef>& targets, Key key) {
    FightTargetRef best;
    float bestValue = 0;
    for (const FightTargetRef& target : targets) {
        const std::optional<float> value = key(target);
        // A target without a value is skipped, and the first one with a value is taken whatever
        // its size. The strict comparison keeps the earlier of equals: for the keys 7, none, 3, 3
        // the third target is returned.
        if (value && (!best || *value < bestValue)) {
            best = target;
            bestValue = *value;
        }
    }
    return best;
}

// None for an empty list, which the option list then leaves out.
FightTargetRef AnyOf(const std::vector<FightTargetRef>& targets) {
    return targets.empty() ? nullptr : targets[Random::Range(0, static_cast<int>(targets.size()))];
}

}  // namespace

REGISTER_TYPE(PvpBot_FightTargetSelector, FightTargetSelectorBase);

void PvpBot_FightTargetSelector::Describe(Fields<PvpBot_FightTargetSelector>& fields) {
    using S = PvpBot_FightTargetSelector;
    fields.Add("unitDetector", &S::_unitDetector)
        .Add("cannonDetector", &S::_cannonDetector)
        .Add("beingTargetedDetector", &S::_beingTargetedDetector)
        .Add("targetWeightSettings", &S::_targetWeightSettings)
        .Add("checkPriority", &S::_checkPriority)
        .Add("drawDebugShapes", &S::_drawDebugShapes)
        .Add("showLog", &S::_showLog);
}

void PvpBot_FightTargetSelector::Init(const Ref<IPvpMatchContext>& matchContext, const Ref<PvpPlayer>& owner) {
    _matchContext = matchContext;
    _owner = owner;
    // The owner must be given here, unlike elsewhere in the class, where a missing one is
    // tolerated.
    owner->CannonPositionSwitchEvent.Subscribe(this, &PvpBot_FightTargetSelector::OnCannonSwitchPosition);
}

FightTargetRef PvpBot_FightTargetSelector::CurrentTarget() const {
    // The cache may still hold a target destroyed since the pick. Readers then see none at once,
    // although the change event is raised only when the main routine sets the next target.
    return IsPresent(_currentTargetCache) ? _currentTargetCache : nullptr;
}

void PvpBot_FightTargetSelector::SetCurrentTarget(const FightTargetRef& target) {
    const FightTargetRef value = IsPresent(target) ? target : nullptr;
    // Picking the same target again is silent, so listeners hear of real changes only.
    if (value == _currentTargetCache) return;
    // Stored before the event, so that a listener asking for the current target gets the new one.
    _currentTargetCache = value;
    TargetChangedEvent.Raise(this, value);
}

// Takes effect at the main routine's next pick, not within this call. None withdraws an earlier
// order and returns the bot to its weights.
void PvpBot_FightTargetSelector::ForceTarget(const FightTargetRef& target) {
    _forcedTarget = target;
    _checkBetterTargetRequired = true;
}

void PvpBot_FightTargetSelector::Death() {
    // Stopped first, so that the routine cannot pick a new target after the current one is
    // cleared.
    _mainRoutine.Stop();
    SetCurrentTarget(nullptr);
}

void PvpBot_FightTargetSelector::OnCreated() {
    if (_unitDetector)
        _unitDetector->OnTargetEnterRange.Subscribe(this, &PvpBot_FightTargetSelector::OnNewTargetInRange);
    if (_cannonDetector) {
        _cannonDetector->OnTargetEnterRange.Subscribe(this, &PvpBot_FightTargetSelector::OnNewTargetInRange);
    }
}

void PvpBot_FightTargetSelector::OnStarted() {
    _mainRoutine = StartRoutine(SelectTargetRoutine());
    _started = true;
}

void PvpBot_FightTargetSelector::OnEnabled() {
    // Enabling may come before the start. Leaving the first launch to OnStarted avoids a second
    // routine running beside it.
    if (!_started) return;
    // Enabled again, the selector starts over with the initial wait; the old routine must not go
    // on in parallel.
    _mainRoutine.Stop();
    _mainRoutine = StartRoutine(SelectTargetRoutine());
}

Routine PvpBot_FightTargetSelector::SelectTargetRoutine() {
    // Gives the battle two seconds before the first pick, and again after each restart.
    co_await Seconds(2);
    while (true) {
        SetCurrentTarget(SelectBestTarget());
        if (!CurrentTarget()) {
            // Requests made up to now have been answered by the pick just made.
            _checkBetterTargetRequired = false;
            const int pickedAt = Time::Frame();
            // Without a target nothing is polled; the routine sleeps until an event asks for a new
            // pick.
            co_await Until([this] { return _checkBetterTargetRequired; });
            // Each pass costs a frame, even when the request came within the pick.
            if (Time::Frame() == pickedAt) co_await NextFrame;
            continue;
        }
        _checkBetterTargetRequired = false;
        const int heldFrom = Time::Frame();
        // A held target is tested for effectiveness each time the wait is evaluated, so its death
        // or its leaving the range leads to a new pick without any event.
        co_await While([this] { return !_checkBetterTargetRequired && CheckTargetIsEffective(CurrentTarget()); });
        // A pick that is not effective (out of sight already) must not be made again in the same frame.
        if (Time::Frame() == heldFrom) co_await NextFrame;
    }
}

// The kind of target decides the test: a building needs only to be alive, wherever it stands, a
// player unit must be in the gun detector's range, and anything else in the unit detector's.
// Without the detector concerned the target is not effective.
bool PvpBot_FightTargetSelector::CheckTargetIsEffective(const FightTargetRef& target) const {
    if (!IsPresent(target) || !target->IsAlive()) return false;
    if (target.As<PvpBuilding>()) return true;
    if (target.As<PlayerUnit>()) return _cannonDetector && _cannonDetector->IsTargetInRange(target);
    return _unitDetector && _unitDetector->IsTargetInRange(target);
}

FightTargetRef PvpBot_FightTargetSelector::SelectBestTarget() {
    if (_forcedTarget) {
        // An effective forced target goes before all weights, and the options are not even
        // rebuilt.
        if (CheckTargetIsEffective(_forcedTarget)) return _forcedTarget;
        // Once found ineffective at a pick, the order is dropped for good; a target that comes
        // back into range needs another ForceTarget.
        _forcedTarget = nullptr;
    }
    UpdateTargetOptions();

    std::vector<int> eligible;
    for (int i = 0; i < std::ssize(CurrentTargetOptionsWeights); ++i) {
        // A weight of 0 or less switches its option off.
        if (CurrentTargetOptionsWeights[i].Weight() > 0) eligible.push_back(i);
    }
    if (eligible.empty()) return nullptr;
    // A lone option would have its own weight taken away below and enter the draw with 0, so it is
    // returned directly.
    if (eligible.size() == 1) return CurrentTargetOptionsWeights[eligible.front()].Target;

    // The bots' draw runs from the smallest weight to the sum, not from 0: the first option keeps only what its weight
    // has above the smallest one, and the others their whole weights.
    int smallest = CurrentTargetOptionsWeights[eligible.front()].Weight();
    for (const int i : eligible) smallest = std::min(smallest, CurrentTargetOptionsWeights[i].Weight());
    // With options of weight 15, 9 and 5 in this order, the smallest is 5 and the draw uses 10, 9
    // and 5, so the first has 10 chances in 24. With weights 1 and 1 the first enters with 0.
    const int drawn = Template::Tools::RandomWeightedExtensions::RandomWeighted(eligible, [&](int i) {
        const int weight = CurrentTargetOptionsWeights[i].Weight();
        return static_cast<float>(i == eligible.front() ? weight - smallest : weight);
    });
    return CurrentTargetOptionsWeights[drawn].Target;
}

std::vector<FightTargetRef> PvpBot_FightTargetSelector::EffectiveEnemies() const {
    std::vector<FightTargetRef> enemies;
    if (_unitDetector) enemies = _unitDetector->TargetsInRange();
    if (_beingTargetedDetector) {
        const auto& hunters = _beingTargetedDetector->BeingTargetedByEnemies();
        // An enemy that is in range and also aims at this gun is now listed twice. That leaves the
        // lowest-value choices unchanged but counts double in the random one.
        enemies.insert(enemies.end(), hunters.begin(), hunters.end());
    }
    // Also removes hunters that aim at this gun from outside the detectors' range.
    std::erase_if(enemies, [this](const FightTargetRef& enemy) { return !CheckTargetIsEffective(enemy); });
    // The unit detector belongs to a gun, not a unit, so it knows no side: the side's own creeps are no enemies.
    if (_owner) {
        // Before Init there is no owner, and no target is sorted out by side.
        std::erase_if(enemies,
                      [this](const FightTargetRef& enemy) { return !_owner->Team().IsEnemy(enemy->GetTeam()); });
    }
    return enemies;
}

// None at the first missing link, whether match, player or gun.
FightTargetRef PvpBot_FightTargetSelector::ObservablePlayerCannonUnit() const {
    if (!_matchContext) return nullptr;
    const Ref<PvpPlayer>& player = _matchContext->ObservablePlayer();
    if (!player || !player->CannonInstance) return nullptr;
    return player->CannonInstance->GetUnit();
}

// Rebuilds the list from nothing for each pick. The order of the calls matters, since the draw
// reduces the weight of the first eligible option, which is the closest enemy whenever there is
// one and its weight is above 0.
void PvpBot_FightTargetSelector::UpdateTargetOptions() {
    CurrentTargetOptionsWeights.clear();
    const BotTargetSelectionSettings& weights = _targetWeightSettings;
    const auto add = [this](const FightTargetRef& target, int weight) {
        // A rule that found nothing adds no option, so its weight does not dilute the draw.
        if (target) CurrentTargetOptionsWeights.emplace_back(target, weight);
    };

    std::vector<FightTargetRef> enemies = EffectiveEnemies();
    // Only the highest priority present stays: of 1, 3 and 3 both threes remain, and the rules for
    // enemies below never see the 1. The emplacement and the guns are not filtered this way. The
    // test for an empty list is needed because a maximum of nothing is undefined.
    if (_checkPriority && !enemies.empty()) {
        const int highest = std::ranges::max(enemies, {}, [](const auto& e) { return e->Priority(); })->Priority();
        std::erase_if(enemies, [highest](const auto& e) { return e->Priority() != highest; });
    }
    const Ref<Transform> self = GetTransform();

    // One enemy may fill several options, and each then counts for it: the closest enemy that also
    // has the fewest hit points is entered with 15 and again with 9.
    add(FirstLowest(enemies, [&](const FightTargetRef& e) { return std::optional(DistanceTo(self, e)); }),
        weights.ClosestEnemyWeight);
    add(FirstLowest(enemies,
                    [&](const FightTargetRef& e) -> std::optional<float> {
                        // Leaves out enemies that aim at this gun; the next test leaves out those
                        // that aim at nobody. Without the detector the first test is skipped, and
                        // enemies aiming at this gun qualify too.
                        if (_beingTargetedDetector && _beingTargetedDetector->IsBeingTargetedBy(e)) return {};
                        const auto unit = e.As<IUnitFightTarget>();
                        const auto itsSelector = unit ? unit->GetFightTargetSelector() : nullptr;
                        if (!itsSelector || !itsSelector->CurrentTarget()) return {};
                        return DistanceTo(self, e);
                    }),
        weights.AttackAllyWeight);
    add(FirstLowest(enemies,
                    [](const FightTargetRef& e) -> std::optional<float> {
                        const auto unit = e->GetTransform()->GetObject()->Get<BaseUnit>();
                        // Targets whose object carries no BaseUnit have no hit points to compare
                        // and cannot win.
                        if (!unit) return {};
                        return static_cast<float>(unit->HP());
                    }),
        weights.LowHpEnemyWeight);
    // The weakest gun, as the sheet of weights has it.
    add(FirstLowest(enemies,
                    [](const FightTargetRef& e) -> std::optional<float> {
                        const auto gun = e->GetTransform()->GetObject()->GetInChildren<GunController>();
                        // An unarmed enemy gives no value rather than 0, which would make it the
                        // weakest of all.
                        if (!gun) return {};
                        return static_cast<float>(gun->GetDamageData().baseDamage);
                    }),
        weights.DangerousEnemyWeight);
    add(AnyOf(enemies), weights.RandomEnemyWeight);

    if (_matchContext && _matchContext->ObservablePlayer()) {
        if (const Ref<PvpBase>& base = _matchContext->ObservablePlayer()->Base()) {
            for (const Ref<PvpBuilding>& building : base->Buildings()) {
                if (!building) continue;
                const auto emplacement = building->GetObject()->Get<IStationaryEmplacementUnitType>();
                const auto controller = emplacement ? emplacement->FightController() : nullptr;
                // An emplacement counts as firing when its own controller has a target.
                if (controller && controller->CurrentTarget()) {
                    add(FightTargetRef(building), weights.DangerousEmplacementWeight);
                    // One emplacement is enough, so the order of the base's buildings decides
                    // between several.
                    break;
                }
            }
        }
    }

    if (_cannonDetector) {
        const std::vector<FightTargetRef> guns = _cannonDetector->TargetsInRange();
        const FightTargetRef playerGun = ObservablePlayerCannonUnit();
        std::vector<FightTargetRef> botGuns = guns;
        // The list of all guns stays whole for the first rule, so the player's gun can be drawn
        // there and again under its own option.
        std::erase(botGuns, playerGun);
        add(AnyOf(guns), weights.EnemyCannonWeight);
        add(AnyOf(botGuns), weights.EnemyBotCannonWeight);
        // The player's gun is offered only while the detector has it in range; knowing it from the
        // match is not enough.
        if (playerGun && std::ranges::count(guns, playerGun) > 0 && playerGun->IsAlive()) {
            add(playerGun, weights.PlayerCannonWeight);
        }
    }
}

// Follows the general selector's threat formula, fed with this gun's hunters and current target.
// The weighted choice does not consult it.
int PvpBot_FightTargetSelector::CalculateThreat(const FightTargetRef& enemy) const {
    return ::Vuroza::UnitComponents::FightTargetSelector::CalculateThreat(enemy, _beingTargetedDetector.Readable(),
                                                                          CurrentTarget());
}

void PvpBot_FightTargetSelector::OnNewTargetInRange(FightTargetRef target) {
    const FightTargetRef current = CurrentTarget();
    // A newcomer does not interrupt a target that can still be fought, however much closer it is.
    if (current && CheckTargetIsEffective(current)) return;
    // Reached with a current target only if that has stopped being effective. A newcomer of lower
    // priority then makes no request, and the main routine's own test leads to the next pick.
    if (_checkPriority && current && target && target->Priority() < current->Priority()) return;
    _checkBetterTargetRequired = true;
}

void PvpBot_FightTargetSelector::OnCannonSwitchPosition(const Ref<PvpPlayer>&, const Ref<PvpCannon>&,
                                                        const Ref<PvpCannonPosition>&) {
    // Ranges and distances differ at the new position, so a new pick is made even if the old
    // target would still do.
    _checkBetterTargetRequired = true;
}

void PvpBot_FightTargetSelector::OnBeingTargeted(Ref<::Vuroza::UnitComponents::IBeingTargetedDetector>,
                                                 FightTargetRef) {
    // Unlike a newcomer in range, being aimed at asks for a new pick even while the current target
    // is effective.
    _checkBetterTargetRequired = true;
}

void PvpBot_FightTargetSelector::OnLateFrame() {
    if (!_drawDebugShapes || !CurrentTarget()) return;
    Gizmos::SetColor({1, 0, 0, 1});
    Gizmos::DrawLine(GetTransform()->Position(), CurrentTarget()->GetTransform()->Position());
    // Drawn in the target's own space, so the cube moves and turns with it.
    Gizmos::DrawCube(CurrentTarget()->GetTransform()->LocalToWorld(), Vector3(1));
}

}  // namespace GameCore
