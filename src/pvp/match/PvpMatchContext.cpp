/*
 * Finds out who is behind a gun's death and passes it on to the match. Each side's death event
 * arrives here, the damage is traced back to a side, and PlayerKilledEvent goes out with victim,
 * blow and killer.
 */
#include "pvp/match/PvpMatchContext.h"

#include "battle/units/PlayerUnit.h"
#include "battle/units/damage/DamageData.h"
#include "engine/core/Log.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCreep.h"

namespace GameCore {

using namespace Engine;

// The win controller and the timer are kept as references, so both must outlive the context.
PvpMatchContext::PvpMatchContext(std::vector<Ref<PvpPlayer>> players, Ref<PvpPlayer> observablePlayer,
                                 PvpWinController& winController, const Template::Tools::ITimerReadonly& matchTimer)
    : _players(std::move(players)),
      _observablePlayer(std::move(observablePlayer)),
      _winController(winController),
      _matchTimer(matchTimer) {
    for (const auto& player : _players) player->CannonDeathEvent.Subscribe(this, &PvpMatchContext::OnCannonDeath);
}

bool PvpMatchContext::TryGetKillerPlayer(const std::vector<Ref<PvpPlayer>>& players, const DamagePtr& damage,
                                         Ref<PvpPlayer>& killer) {
    // Cleared first, so that a failed search leaves null and not the caller's old value.
    killer = nullptr;
    const Ref<BaseUnit> dealer = damage ? damage->DamageDealer : nullptr;
    if (dealer.Readable()) {
        if (const auto creep = dealer->Get<PvpCreep>()) {
            // A creep knows its side, so `players` is not searched; the list matters for guns
            // only.
            killer = creep->Owner;
        } else if (dealer.As<PlayerUnit>()) {
            // A gun's unit sits on a child of the gun's root.
            const auto parent = dealer->GetTransform()->Parent();
            const auto cannon = parent ? parent->Get<PvpCannon>() : nullptr;
            // Compares with each side's current gun. A wreck still matches, since it stays in
            // CannonInstance until it is replaced.
            if (cannon)
                for (const auto& player : players)
                    if (player->CannonInstance == cannon) killer = player;
        }
    }
    if (killer) return true;
    Log::Error("Failed to get killer player for damage with source unit {}",
               dealer.Readable() ? dealer->GetObject()->Name() : std::string());
    return false;
}

void PvpMatchContext::OnCannonDeath(const Ref<PvpPlayer>& victim, const Ref<PvpCannon>&, const DamagePtr& damage) {
    Ref<PvpPlayer> killer;
    // The result may be ignored: without a killer the event still goes out, with null in its
    // place.
    TryGetKillerPlayer(damage, killer);
    PlayerKilledEvent.Raise(victim, damage, killer);
}

}  // namespace GameCore
