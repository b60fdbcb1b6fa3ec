#pragma once

#include <optional>
#include <vector>

#include "battle/ai/targeting/UnitTargetDetector.h"
#include "engine/core/OrderedMap.h"

namespace GameCore {

class PvpCannon;
class PvpCannonPosition;
class PvpPlayer;

/// A bot gun's eyes for enemy guns. The player's gun stays hidden from it for a few seconds after each placement, as
/// if the bot had to find it again.
class PvpCannonTargetDetector : public ::Vuroza::UnitComponents::FightTargetDetector_Visibility {
public:
    static void Describe(Engine::Fields<PvpCannonTargetDetector>& fields);

    /// Once a gun; throws the second time. Hides the player's gun at once, as after a move.
    void Init(const Engine::Ref<PvpPlayer>& observablePlayer, std::vector<Engine::Ref<PvpPlayer>> enemyPlayers);

protected:
    std::vector<::Vuroza::UnitComponents::FightTargetRef> GetTargetsInRange() const override;
    const IHaveTeam* TeamOwner() const override;
    void OnDestroyed() override;

private:
    void OnCannonPositionSwitch(const Engine::Ref<PvpPlayer>& player, const Engine::Ref<PvpCannon>& cannon,
                                const Engine::Ref<PvpCannonPosition>& position);
    Engine::Routine UpdateTargetsAfter(float seconds);
    bool IsHidden(const Engine::Ref<PvpPlayer>& player) const;

    Engine::Ref<PvpCannon> _owner;
    Engine::Ref<PvpPlayer> _observablePlayer;
    std::optional<std::vector<Engine::Ref<PvpPlayer>>> _enemyPlayers;
    float _switchPositionDetectionDelayMinSec = 4;                       ///< s
    float _switchPositionDetectionDelayMaxSec = 6;                       ///< s
    Engine::OrderedMap<Engine::Ref<PvpPlayer>, float> _hiddenUntilTime;  ///< game clock, s
};

}  // namespace GameCore
