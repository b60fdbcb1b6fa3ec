/*
 * Runs the loop that gives a unit its target: pick, hold, pick again. The detector's and the
 * being-targeted detector's events, a forced target and a white list change never choose by
 * themselves; they raise one shared flag, which ends the current wait, and the routine then scores
 * the candidates. Each change of target goes through one setter, which tells the listeners. Being
 * switched off or dying stops the routine and clears the target, but only the former lets it
 * resume on enabling.
 */
#include "battle/ai/targeting/FightTargetSelector.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Vuroza::UnitComponents {
namespace {

// The longest that a choice stands without a new look: a target picked at 10 s is weighed again at
// 12 s even if nothing happened.
constexpr float HoldSec = 2;
// One step of threat outweighs up to 1000 m of distance, so distance decides only between equal
// threats: threat 5 at 24 m scores 4976, threat 4 at 3 m only 3997.
constexpr float ThreatWeight = 1000;

/// Present: its object still exists.
bool IsPresent(const FightTargetRef& target) { return target && !target->IsSceneObjectDestroyed(); }

float DistanceBetween(const Ref<Transform>& from, const FightTargetRef& target) {
    return Distance(from->Position(), target->GetTransform()->Position());
}

}  // namespace

REGISTER_TYPE(FightTargetSelector, FightTargetSelectorBase);

void FightTargetSelector::Describe(Fields<FightTargetSelector>& fields) {
    using Selector = FightTargetSelector;
    fields.Add("detector", &Selector::_detector)
        .Add("beingTargetedDetector", &Selector::_beingTargetedDetector)
        .Add("drawGizmos", &Selector::_drawGizmos)
        .Add("showLog", &Selector::_showLog)
        .Add("attackRange", &Selector::attackRange)
        .Add("useOverridedRange", &Selector::useOverridedRange)
        .Add("attackRangeOverride", &Selector::attackRangeOverride)
        .Add("checkPriority", &Selector::_checkPriority);
}

// The cache is tested on every read, so a target destroyed between two picks reads as none at
// once, before any event says so.
FightTargetRef FightTargetSelector::CurrentTarget() const {
    return IsPresent(_currentTargetCache) ? _currentTargetCache : nullptr;
}

// Setting the same target again raises nothing. The cache is written before the event, so a
// handler that reads the selector back sees the new target.
void FightTargetSelector::SetCurrentTarget(const FightTargetRef& target) {
    const FightTargetRef value = IsPresent(target) ? target : nullptr;
    if (value == _currentTargetCache) return;
    _currentTargetCache = value;
    TargetChangedEvent.Raise(this, value);
}

// Only stores the wish; the routine acts on it at its next pick. Passing none lifts the force.
void FightTargetSelector::ForceTarget(const FightTargetRef& target) {
    _forcedTarget = target;
    _checkBetterTargetRequired = true;
}

void FightTargetSelector::Reset() {
    if (!_mainRoutine.IsRunning()) StartSelection();
}

// Clearing the flag keeps a later enabling from reviving the loop; Reset can still start it.
void FightTargetSelector::Death() {
    _mainRoutine.Stop();
    _mainRoutine = {};
    _wasRunning = false;
    SetCurrentTarget(nullptr);
}

void FightTargetSelector::SetWhiteList(std::vector<FightTargetRef> targets) {
    _whiteList = std::move(targets);
    _checkBetterTargetRequired = true;
}

void FightTargetSelector::ResetWhiteList() {
    _whiteList.reset();
    _checkBetterTargetRequired = true;
}

// Without a detector this is false for every target, and so none passes CheckTargetIsEffective.
bool FightTargetSelector::TargetInMaxRange(const FightTargetRef& target) const {
    return IsPresent(target) && _detector && _detector->IsTargetInRange(target) &&
           DistanceBetween(GetTransform(), target) <= AttackRange().max && IsVisible(target->GetTransform());
}

bool FightTargetSelector::TargetInMinRange(const FightTargetRef& target) const {
    return IsPresent(target) && DistanceBetween(GetTransform(), target) <= AttackRange().min &&
           IsVisible(target->GetTransform());
}

void FightTargetSelector::OnCreated() {
    if (_detector) {
        _detector->SetRange(AttackRange().min);
        _detector->OnTargetEnterRange.Subscribe(this, &FightTargetSelector::OnNewTargetInRange);
    }
    if (_beingTargetedDetector) {
        _beingTargetedDetector->HunterAddedEvent.Subscribe(this, &FightTargetSelector::OnBeingTargeted);
    }
}

void FightTargetSelector::OnStarted() { StartSelection(); }

// Does nothing until the selection has been started once, which is left to OnStarted; after that
// it resumes a loop that OnDisabled cut short.
void FightTargetSelector::OnEnabled() {
    if (_wasRunning) StartSelection();
}

void FightTargetSelector::OnDisabled() {
    // Must be read before the stop, after which the routine no longer counts as running.
    _wasRunning = _mainRoutine.IsRunning();
    _mainRoutine.Stop();
    SetCurrentTarget(nullptr);
}

void FightTargetSelector::StartSelection() {
    // The old loop is stopped first, so that two of them never set the target in turns.
    _mainRoutine.Stop();
    _mainRoutine = StartRoutine(SelectTargetRoutine());
    _wasRunning = true;
}

Routine FightTargetSelector::SelectTargetRoutine() {
    while (true) {
        co_await PickBestTarget();
        const int heldFrom = Time::Frame();
        co_await HoldTarget();
        // A hold that ends at once must not let the next pick run in the same frame.
        if (Time::Frame() == heldFrom) co_await NextFrame;
    }
}

Routine FightTargetSelector::PickBestTarget() {
    while (true) {
        SetCurrentTarget(SelectBestTargetUsingThreat());
        if (CurrentTarget()) co_return;
        // A flag left over from before the failed pick would end the wait below at once.
        _checkBetterTargetRequired = false;
        const int pickedAt = Time::Frame();
        // With no target there is no timer: only an arrival in range, a new hunter, a forced
        // target or a white list change leads to another try.
        co_await Until([this] { return _checkBetterTargetRequired; });
        if (Time::Frame() == pickedAt) co_await NextFrame;
    }
}

Routine FightTargetSelector::HoldTarget() {
    // The request that led to this pick is now served; left set, it would end the hold
    // immediately.
    _checkBetterTargetRequired = false;
    const float from = Time::Now();
    co_await While([this, from] {
        return !_checkBetterTargetRequired && CheckTargetIsEffective(CurrentTarget()) && Time::Now() - from < HoldSec;
    });
}

// With no white list any target may pass; a list that is set but empty rejects them all.
bool FightTargetSelector::CheckTargetIsEffective(const FightTargetRef& target) const {
    return IsPresent(target) && target->IsAlive() && TargetInMaxRange(target) &&
           (!_whiteList || std::ranges::count(*_whiteList, target) > 0);
}

std::vector<FightTargetRef> FightTargetSelector::Hunters() const {
    std::vector<FightTargetRef> hunters;
    if (!_beingTargetedDetector) return hunters;
    for (const auto& hunter : _beingTargetedDetector->BeingTargetedByEnemies()) {
        if (IsPresent(hunter)) hunters.push_back(hunter);
    }
    return hunters;
}

FightTargetRef FightTargetSelector::SelectBestTargetUsingThreat() {
    if (_forcedTarget) {
        // A forced target skips the tests of range, priority and threat. Once it is dead or gone
        // it is dropped, and the normal choice goes on in the same call.
        if (IsPresent(_forcedTarget) && _forcedTarget->IsAlive()) return _forcedTarget;
        _forcedTarget = nullptr;
    }

    const FightTargetRef current = CurrentTarget();
    const bool effective = current && CheckTargetIsEffective(current);
    const std::vector<FightTargetRef> hunters = Hunters();
    const bool attacked = !hunters.empty();

    bool switchTarget = true;
    if (const auto unit = current.As<IUnitFightTarget>()) {
        const auto itsSelector = unit->GetFightTargetSelector();
        const auto owner = _beingTargetedDetector ? _beingTargetedDetector->Owner() : nullptr;
        // Nobody hunts the owner, so there is no reason to leave a unit that is still worth
        // shooting at.
        if (!attacked) {
            switchTarget = false;
        } else if (itsSelector && owner && itsSelector->CurrentTarget() == owner) {
            const auto itsDetector = unit->GetBeingTargetedDetector();
            // The two aim at each other. The owner is normally one of that unit's hunters, so a
            // count of 1 keeps the duel, while 2 means that someone else engages it too and the
            // owner may turn to another hunter.
            switchTarget = itsDetector && itsDetector->BeingTargetedByEnemies().size() > 1;
        }
    }
    if (effective && !switchTarget) return current;

    std::vector<FightTargetRef> candidates;
    // While the current target is still effective, enemies merely in sight do not compete with it;
    // only hunters do.
    if (!effective && _detector) {
        for (const auto& seen : _detector->TargetsInRange()) {
            if (IsPresent(seen)) candidates.push_back(seen);
        }
    }
    // An enemy that is both seen and hunting is listed twice, which is harmless: an equal score
    // does not replace the best.
    candidates.insert(candidates.end(), hunters.begin(), hunters.end());

    // Priority comes before threat: of priorities 1, 3 and 3 only the two 3s go on to be scored.
    if (_checkPriority && !candidates.empty()) {
        const int highest = std::ranges::max(candidates, {}, [](const auto& e) { return e->Priority(); })->Priority();
        std::erase_if(candidates, [highest](const auto& e) { return e->Priority() != highest; });
    }

    FightTargetRef best;
    float bestScore = 0;
    for (const auto& candidate : candidates) {
        const float score = CalculateThreat(candidate) * ThreatWeight - DistanceBetween(GetTransform(), candidate);
        // The first candidate is taken whatever its score, since scores can be negative: threat 0
        // at 12 m gives -12, below the initial 0. On a tie the earlier one stays.
        if (!best || score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

int FightTargetSelector::CalculateThreat(const FightTargetRef& enemy) const {
    return CalculateThreat(enemy, _beingTargetedDetector.Readable(), CurrentTarget());
}

// An enemy that aims at us gives 5, or 3 if engaged; one that aims at another 4 or 2; an idle one
// 1 or 0. So a free enemy that aims elsewhere outranks an engaged one that aims at us. A target
// that is no unit has no selector or detector to ask and counts as idle and free unless it is
// among our hunters.
int FightTargetSelector::CalculateThreat(const FightTargetRef& enemy, const IBeingTargetedDetector* ourHunters,
                                         const FightTargetRef& currentTarget) {
    const auto unit = enemy.As<IUnitFightTarget>();
    const bool aimsAtUs = ourHunters && ourHunters->IsBeingTargetedBy(enemy);
    const auto itsSelector = unit ? unit->GetFightTargetSelector() : nullptr;
    const bool aimsElsewhere = !aimsAtUs && itsSelector && itsSelector->CurrentTarget();
    bool engaged = false;
    if (const auto itsDetector = unit ? unit->GetBeingTargetedDetector() : nullptr) {
        const size_t hunters = itsDetector->BeingTargetedByEnemies().size();
        // The hunters of the current target normally include this unit, so it counts as engaged
        // from 3 on, any other enemy from 1 on. With one ally helping, the count is 2 and the
        // current target still rates as free.
        engaged = enemy == currentTarget ? hunters > 2 : hunters > 0;
    }
    if (aimsAtUs) return engaged ? 3 : 5;
    if (aimsElsewhere) return engaged ? 2 : 4;
    return engaged ? 0 : 1;
}

void FightTargetSelector::OnNewTargetInRange(FightTargetRef target) {
    const FightTargetRef current = CurrentTarget();
    // With priorities on, a less important arrival does not cut the hold short; an equal one does.
    if (current && _checkPriority && target && target->Priority() < current->Priority()) return;
    _checkBetterTargetRequired = true;
}

void FightTargetSelector::OnBeingTargeted(Ref<IBeingTargetedDetector>, FightTargetRef) {
    _checkBetterTargetRequired = true;
}

}  // namespace Vuroza::UnitComponents
