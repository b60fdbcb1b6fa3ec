#pragma once

#include <functional>
#include <memory>

#include "battle/units/UnitInterfaces.h"
#include "engine/routine/Routine.h"
#include "game/economy/ResourcePack.h"

namespace GameCore {

class DamageZonePvpBase;
class IPvpMatchContext;
class PvpCannon;
class PvpCannon_ObservablePlayer;
class PvpPlayer;
class UICannon;

/// Places a side's gun on the map and brings it back after it was destroyed.
class IPvpPlayerController : public virtual Engine::Receiver {
public:
    virtual ~IPvpPlayerController() = default;

    /// Throws when every position of the side is taken.
    virtual void SpawnCannonOnRandomPosition() = 0;
    virtual Engine::Routine RespawnCannon(std::function<bool()> stopCondition) = 0;
};

/// A bot's side: its gun comes back after its respawn time unless the bot is out of the match.
class PvpPlayerController_Bot : public IPvpPlayerController {
public:
    PvpPlayerController_Bot(Engine::Ref<IPvpMatchContext> matchContext, Engine::Ref<PvpPlayer> pvpPlayer);

    void SpawnCannonOnRandomPosition() override;
    Engine::Routine RespawnCannon(std::function<bool()> stopCondition) override;

private:
    void OnBaseIgnoreCannonDamage(const Engine::Ref<DamageZonePvpBase>& zone, const DamagePtr& damage);

    Engine::Ref<IPvpMatchContext> _matchContext;
    Engine::Ref<PvpPlayer> _pvpPlayer;
};

/// The player's side: a countdown over the wreck, which gold cuts short, then the view flies back to the new gun.
class PvpPlayerController_ObservablePlayer : public IPvpPlayerController {
public:
    PvpPlayerController_ObservablePlayer(Engine::Ref<IPvpMatchContext> matchContext, Engine::Ref<PvpPlayer> pvpPlayer);

    void SpawnCannonOnRandomPosition() override;
    Engine::Routine RespawnCannon(std::function<bool()> stopCondition) override;

    /// None without a gun; throws for a gun of another kind.
    Engine::Ref<PvpCannon_ObservablePlayer> CannonInstance() const;
    /// The main layer's gun screen, found once.
    Engine::Ref<UICannon> CannonUI();

    Engine::Event<> ExitPressedEvent;

private:
    void HideUiOnCannonDeath(const Engine::Ref<PvpPlayer>& player, const Engine::Ref<PvpCannon>& cannon,
                             const DamagePtr& damage);
    /// Pays for the respawn; whether it could. Once the match is over (`matchOver`), nothing is bought.
    bool BuyRespawn(const std::function<bool()>& matchOver);

    Engine::Ref<IPvpMatchContext> _matchContext;
    Engine::Ref<PvpPlayer> _pvpPlayer;
    ResourcePack _priceForRespawn;
    Engine::Ref<UICannon> _cannonUI;
    bool _isRespawnBought = false;
};

}  // namespace GameCore
