#pragma once

#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/core/Event.h"

namespace Template::Tools {
class ITimerReadonly;
}

namespace GameCore {

class PvpCannon;
class PvpPlayer;
class PvpWinController;

/// What every part of a running match is given.
class IPvpMatchContext : public virtual Engine::Receiver {
public:
    virtual ~IPvpMatchContext() = default;

    virtual const std::vector<Engine::Ref<PvpPlayer>>& Players() const = 0;
    virtual const Engine::Ref<PvpPlayer>& ObservablePlayer() const = 0;
    virtual PvpWinController& WinController() const = 0;
    virtual const Template::Tools::ITimerReadonly& MatchTimer() const = 0;

    /// Victim, the killing blow, and the killer when one is known.
    Engine::Event<Engine::Ref<PvpPlayer>, DamagePtr, Engine::Ref<PvpPlayer>> PlayerKilledEvent;
    /// Seconds the application was away.
    Engine::Event<float> PlayerAfkEvent;
};

/// The context of one match. It reports each gun's death with its killer.
class PvpMatchContext : public IPvpMatchContext {
public:
    PvpMatchContext(std::vector<Engine::Ref<PvpPlayer>> players, Engine::Ref<PvpPlayer> observablePlayer,
                    PvpWinController& winController, const Template::Tools::ITimerReadonly& matchTimer);
    PvpMatchContext(const PvpMatchContext&) = delete;
    PvpMatchContext& operator=(const PvpMatchContext&) = delete;

    const std::vector<Engine::Ref<PvpPlayer>>& Players() const override { return _players; }
    const Engine::Ref<PvpPlayer>& ObservablePlayer() const override { return _observablePlayer; }
    void SetObservablePlayer(Engine::Ref<PvpPlayer> player) { _observablePlayer = std::move(player); }
    PvpWinController& WinController() const override { return _winController; }
    const Template::Tools::ITimerReadonly& MatchTimer() const override { return _matchTimer; }

    void OnPlayerAfk(float seconds) { PlayerAfkEvent.Raise(seconds); }

    /// Whose gun or creep dealt the damage, among `players`; logs an error when nobody's did.
    static bool TryGetKillerPlayer(const std::vector<Engine::Ref<PvpPlayer>>& players, const DamagePtr& damage,
                                   Engine::Ref<PvpPlayer>& killer);
    bool TryGetKillerPlayer(const DamagePtr& damage, Engine::Ref<PvpPlayer>& killer) const {
        return TryGetKillerPlayer(_players, damage, killer);
    }

private:
    void OnCannonDeath(const Engine::Ref<PvpPlayer>& victim, const Engine::Ref<PvpCannon>& cannon,
                       const DamagePtr& damage);

    std::vector<Engine::Ref<PvpPlayer>> _players;
    Engine::Ref<PvpPlayer> _observablePlayer;
    PvpWinController& _winController;
    const Template::Tools::ITimerReadonly& _matchTimer;
};

}  // namespace GameCore
