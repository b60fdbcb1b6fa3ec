/*
 * Runs one side of a match: it owns the life of the side's gun and creeps and turns their events
 * into events of the side. Listeners can therefore subscribe to the PvpPlayer once and keep
 * hearing from it while guns come and go. Set has to come before the first
 * InstantiatePlayerCannon, which reads the stored data. PvpRevealCannonHealth is such a listener:
 * it follows the enemies' events and switches their health bars on and off.
 */
#include "pvp/match/PvpPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "battle/units/PlayerUnit.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "pvp/creeps/PvpSpawner.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/world/PvpBase.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "pvp/world/PvpCreep.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpPlayer, Component);
REGISTER_TYPE(PvpRevealCannonHealth, Component);

namespace {
// How long a dead creep's object stays in the scene, although it leaves the Creeps list at once.
constexpr float CreepWreckLifeSec = 10;
}

void PvpPlayer::SpawnerAndLine::Describe(Fields<SpawnerAndLine>& fields) {
    fields.Add("spawner", &SpawnerAndLine::_spawner).Add("line", &SpawnerAndLine::_line);
}

void PvpPlayer::Describe(Fields<PvpPlayer>& fields) {
    fields.Add("team", &PvpPlayer::_team)
        .Required("cannonRoot", &PvpPlayer::_cannonRoot)
        .Required("cannonPositions", &PvpPlayer::_cannonPositions)
        .Add("base", &PvpPlayer::_base)
        .Add("spawnersAndLines", &PvpPlayer::_spawnersAndLines)
        .Add("preInstantiatedUnits", &PvpPlayer::_preInstantiatedUnits)
        .Add("unitsRoot", &PvpPlayer::_unitsRoot);
}

void PvpPlayer::OnCreated() {
    // The base is an optional field, so a side without one simply reports no lost buildings.
    if (_base)
        for (const auto& building : _base->Buildings())
            building->DestroyedEvent.Subscribe(this, &PvpPlayer::OnBuildingDestroyed);
    for (const auto& creep : _preInstantiatedUnits) {
        if (!creep) continue;
        // Creeps placed in the scene beforehand keep their own unit and score; the call is there
        // to give them this side as owner, which the search for a killer relies on.
        creep->Set(creep->GetUnit(), creep->ScoreForDestruction(), this);
        RegisterCreep(creep);
    }
}

// Adds to the current name, so it is meant to run once per object: "Side" becomes "Side_Ann", and
// a second call would give "Side_Ann_Ann".
void PvpPlayer::Set(std::shared_ptr<const PvpPlayerInitData> initData) {
    _initData = std::move(initData);
    GetObject()->SetName(GetObject()->Name() + "_" + _initData->PlayerName());
}

void PvpPlayer::InstantiatePlayerCannon(const Ref<IPvpMatchContext>& matchContext,
                                        const Ref<PvpCannonPosition>& position) {
    if (CannonInstance) DestroyPlayerCannon();
    // The new gun is stored and subscribed to before any event goes out, because handlers read
    // CannonInstance. PvpRevealCannonHealth, for one, hides the bar of whatever gun it finds
    // there, so a respawned enemy starts with its bar hidden.
    CannonInstance = _initData->GetInstantiateCannon()(matchContext, this, position);
    CannonInstance->DamagedEvent.Subscribe(this, &PvpPlayer::OnCannonDamaged);
    CannonInstance->DeathEvent.Subscribe(this, &PvpPlayer::OnCannonDeath);
    CannonInstance->SwitchPositionEvent.Subscribe(this, &PvpPlayer::OnCannonSwitchPosition);
    CannonPositionSwitchEvent.Raise(this, CannonInstance, position);
    CannonRespawnEvent.Raise(this, CannonInstance);
}

void PvpPlayer::DestroyPlayerCannon() {
    // The gun's object may be gone already. Then there is nothing to unsubscribe from or destroy,
    // and only the stale reference is dropped.
    if (!CannonInstance.Readable()) {
        CannonInstance = nullptr;
        return;
    }
    // Mirrors the three subscriptions in InstantiatePlayerCannon; one added there needs its
    // counterpart here.
    Unsubscribe(CannonInstance, &PvpCannon::DamagedEvent, this, &PvpPlayer::OnCannonDamaged);
    Unsubscribe(CannonInstance, &PvpCannon::DeathEvent, this, &PvpPlayer::OnCannonDeath);
    Unsubscribe(CannonInstance, &PvpCannon::SwitchPositionEvent, this, &PvpPlayer::OnCannonSwitchPosition);
    Destroy(CannonInstance->GetObject());
    CannonInstance = nullptr;
}

void PvpPlayer::RegisterCreep(const Ref<PvpCreep>& creep) {
    creep->DeathEvent.Subscribe(this, &PvpPlayer::OnCreepDeath);
    _creeps.push_back(creep);
}

void PvpPlayer::OnCannonDamaged(const Ref<PvpCannon>& cannon, const DamagePtr& damage) {
    CannonDamagedEvent.Raise(this, cannon, damage);
}

void PvpPlayer::OnCannonDeath(const Ref<PvpCannon>&, const DamagePtr& damage) {
    // CannonInstance is left in place, so handlers and the respawn can still reach the wreck, its
    // controller and its camera.
    CannonDeathEvent.Raise(this, CannonInstance, damage);
}

void PvpPlayer::OnCannonSwitchPosition(const Ref<PvpCannon>& cannon, const Ref<PvpCannonPosition>& position) {
    CannonPositionSwitchEvent.Raise(this, cannon, position);
}

void PvpPlayer::OnBuildingDestroyed(const Ref<PvpBuilding>& building, const DamagePtr& damage) {
    BuildingLostEvent.Raise(this, building, damage);
}

void PvpPlayer::OnCreepDeath(const Ref<PvpCreep>& creep, const DamagePtr& damage) {
    const auto found = std::find(_creeps.begin(), _creeps.end(), creep);
    if (found == _creeps.end()) {
        Log::Error("Unexpected: Creep died, but it's owner doesn't have it in the list.");
    } else {
        // Removed before the event goes out, so listeners that look at Creeps no longer find the
        // dead one.
        _creeps.erase(found);
    }
    CreepLostEvent.Raise(this, creep, damage);
    // The object lives on for a while as a wreck; from here on it can't report another death to
    // this side.
    creep->DeathEvent.Unsubscribe(this, &PvpPlayer::OnCreepDeath);
    Destroy(creep->GetObject(), CreepWreckLifeSec);
}

void PvpRevealCannonHealth::Set(const Ref<PvpPlayer>& observablePlayer, std::vector<Ref<PvpPlayer>> enemyPlayers) {
    // A second call would leave the handlers subscribed to the earlier enemies, since only
    // OnDestroyed removes them.
    if (_observablePlayer) throw std::logic_error("Implement unsubscription first.");
    _observablePlayer = observablePlayer;
    _enemyPlayers = std::move(enemyPlayers);
    for (const auto& enemy : _enemyPlayers) {
        enemy->CannonDamagedEvent.Subscribe(this, &PvpRevealCannonHealth::OnEnemyDamaged);
        enemy->CannonDeathEvent.Subscribe(this, &PvpRevealCannonHealth::OnEnemyDeath);
        enemy->CannonPositionSwitchEvent.Subscribe(this, &PvpRevealCannonHealth::OnEnemySwitchPosition);
    }
}

void PvpRevealCannonHealth::SetHpVisible(const Ref<PvpPlayer>& player, bool visible) {
    // A side may have no gun at the moment, or a gun without a unit; the call then does nothing.
    if (player->CannonInstance && player->CannonInstance->GetUnit())
        player->CannonInstance->GetUnit()->SetHideHpBar(!visible);
}

void PvpRevealCannonHealth::OnDestroyed() {
    for (const auto& enemy : _enemyPlayers) {
        Unsubscribe(enemy, &PvpPlayer::CannonDamagedEvent, this, &PvpRevealCannonHealth::OnEnemyDamaged);
        Unsubscribe(enemy, &PvpPlayer::CannonDeathEvent, this, &PvpRevealCannonHealth::OnEnemyDeath);
        Unsubscribe(enemy, &PvpPlayer::CannonPositionSwitchEvent, this, &PvpRevealCannonHealth::OnEnemySwitchPosition);
    }
}

void PvpRevealCannonHealth::OnEnemyDamaged(const Ref<PvpPlayer>& enemy, const Ref<PvpCannon>& cannon,
                                           const DamagePtr& damage) {
    // Looked up at each hit and not kept, since a respawn replaces the player's gun.
    const auto own = _observablePlayer->CannonInstance;
    // Only the player's own gun reveals a bar. Hits by the player's creeps have another dealer and
    // are passed over.
    if (!own || !own->GetUnit() || damage->DamageDealer != own->GetUnit()) return;
    // The death check keeps the killing blow from showing the bar of a wreck. A bar once shown
    // stays until the enemy's gun dies or takes a new position, as no timer hides it.
    SetHpVisible(enemy, cannon->GetUnit() && !cannon->GetUnit()->IsDead());
}

void PvpRevealCannonHealth::OnEnemyDeath(const Ref<PvpPlayer>& enemy, const Ref<PvpCannon>&, const DamagePtr&) {
    SetHpVisible(enemy, false);
}

void PvpRevealCannonHealth::OnEnemySwitchPosition(const Ref<PvpPlayer>& enemy, const Ref<PvpCannon>&,
                                                  const Ref<PvpCannonPosition>&) {
    SetHpVisible(enemy, false);
}

}  // namespace GameCore
