/*
 * Lists the enemy guns that a bot gun can see right now and withholds the observable player's gun
 * for a random delay after each change of position. The switch event stores an end time on the
 * game clock, and GetTargetsInRange skips the player until that time has come. Init supplies the
 * enemies and subscribes to them, so before it runs the list of targets is empty; OnDestroyed
 * undoes the subscriptions.
 */
#include "pvp/bots/PvpCannonTargetDetector.h"

#include "battle/units/PlayerUnit.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"

namespace GameCore {

using namespace Engine;
using ::Vuroza::UnitComponents::FightTargetRef;

REGISTER_TYPE(PvpCannonTargetDetector, ::Vuroza::UnitComponents::FightTargetDetector_Visibility);

void PvpCannonTargetDetector::Describe(Fields<PvpCannonTargetDetector>& fields) {
    fields.Required("owner", &PvpCannonTargetDetector::_owner)
        .Add("switchPositionDetectionDelayMinSec", &PvpCannonTargetDetector::_switchPositionDetectionDelayMinSec)
        .Add("switchPositionDetectionDelayMaxSec", &PvpCannonTargetDetector::_switchPositionDetectionDelayMaxSec);
}

void PvpCannonTargetDetector::Init(const Ref<PvpPlayer>& observablePlayer, std::vector<Ref<PvpPlayer>> enemyPlayers) {
    // The stored list is what OnDestroyed unsubscribes from, so replacing it would leave the
    // earlier subscriptions behind.
    if (_enemyPlayers) throw std::logic_error("Implement unsubscribe first");
    _observablePlayer = observablePlayer;
    _enemyPlayers = std::move(enemyPlayers);
    for (const Ref<PvpPlayer>& enemy : *_enemyPlayers) {
        enemy->CannonPositionSwitchEvent.Subscribe(this, &PvpCannonTargetDetector::OnCannonPositionSwitch);
    }
    // Starts the first hiding period by hand. The handler ignores the gun and the position, so
    // null will do for both.
    OnCannonPositionSwitch(observablePlayer, nullptr, nullptr);
}

void PvpCannonTargetDetector::OnDestroyed() {
    if (_enemyPlayers) {
        for (const Ref<PvpPlayer>& enemy : *_enemyPlayers) {
            Unsubscribe(enemy, &PvpPlayer::CannonPositionSwitchEvent, this,
                        &PvpCannonTargetDetector::OnCannonPositionSwitch);
        }
    }
    _enemyPlayers.reset();
    FightTargetDetector_Visibility::OnDestroyed();
}

void PvpCannonTargetDetector::OnCannonPositionSwitch(const Ref<PvpPlayer>& player, const Ref<PvpCannon>&,
                                                     const Ref<PvpCannonPosition>&) {
    // All enemies are subscribed, but a move by anyone other than the observable player hides
    // nothing.
    if (!player || player != _observablePlayer) return;
    const float delay = Random::Range(_switchPositionDetectionDelayMinSec, _switchPositionDetectionDelayMaxSec);
    // A new move replaces the end time. Hidden at 10 s for 4 s and again at 12 s for 5 s, the gun
    // stays hidden until 17 s, and the update at 14 s still leaves it out.
    _hiddenUntilTime[player] = Time::Now() + delay;
    UpdateTargets();
    StartRoutine(UpdateTargetsAfter(delay));
}

Routine PvpCannonTargetDetector::UpdateTargetsAfter(float seconds) {
    co_await Seconds(seconds);
    UpdateTargets();
}

bool PvpCannonTargetDetector::IsHidden(const Ref<PvpPlayer>& player) const {
    const auto hidden = _hiddenUntilTime.find(player);
    // The comparison is strict, so a gun counts as visible from the end time itself. A player
    // without an entry is not hidden.
    return hidden != _hiddenUntilTime.end() && hidden->second > Time::Now();
}

std::vector<FightTargetRef> PvpCannonTargetDetector::GetTargetsInRange() const {
    std::vector<FightTargetRef> targets;
    if (!_enemyPlayers) return targets;
    for (const Ref<PvpPlayer>& enemy : *_enemyPlayers) {
        if (!enemy || IsHidden(enemy) || !enemy->CannonInstance) continue;
        const Ref<PlayerUnit> unit = enemy->CannonInstance->GetUnit();
        if (!unit || !unit->IsAlive() || !CheckTeam(*unit) || !CheckDistance(unit->GetTransform())) continue;
        if (!CheckConeOfView(unit->GetTransform()) || !HaveLineOfSight(unit)) continue;
        targets.emplace_back(unit);
    }
    return targets;
}

const IHaveTeam* PvpCannonTargetDetector::TeamOwner() const {
    return _owner && _owner->GetUnit() ? _owner->GetUnit().Readable() : nullptr;
}

}  // namespace GameCore
