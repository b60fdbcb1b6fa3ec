#pragma once

#include <map>
#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "ui/elements/UIElement.h"

namespace GameCore {

class PvpCannon;
class PvpCannonPosition;
class PvpPlayer;
class TrackWorldPoint;

/// The names over the enemy guns, and for a moment a marker where one was destroyed.
class UIPvpPlayerNames : public UIElement {
public:
    static void Describe(Engine::Fields<UIPvpPlayerNames>& fields);

    /// Shown while the element is enabled.
    void Set(std::vector<Engine::Ref<PvpPlayer>> enemyPlayers);

    /// The name label over that player's gun; none while it has no live gun.
    Engine::Ref<TrackWorldPoint> NameLabelOf(const Engine::Ref<PvpPlayer>& player) const;
    int DeathMarkersCount() const { return static_cast<int>(_deathMarkers.size()); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SubscribeAndShow();
    void UnsubscribeAndClear();
    void OnCannonRespawn(const Engine::Ref<PvpPlayer>& player, const Engine::Ref<PvpCannon>& cannon);
    void OnCannonPositionSwitch(const Engine::Ref<PvpPlayer>& player, const Engine::Ref<PvpCannon>& cannon,
                                const Engine::Ref<PvpCannonPosition>& position);
    void OnCannonDeath(const Engine::Ref<PvpPlayer>& player, const Engine::Ref<PvpCannon>& cannon,
                       const DamagePtr& damage);
    void RemoveNameLabel(const Engine::Ref<PvpPlayer>& player);
    Engine::Routine ShowDeathMarker(Engine::Vector3 position);

    Engine::Ref<Engine::Transform> _root;
    Engine::Ref<TrackWorldPoint> _playerNameTemplate;
    Engine::Ref<TrackWorldPoint> _deathMarkerTemplate;
    float _showDeathMarkerTimeSec = 2;  ///< s
    std::vector<std::pair<Engine::Ref<PvpPlayer>, Engine::Ref<TrackWorldPoint>>> _playerNameTrackers;
    std::vector<Engine::Ref<Engine::SceneObject>> _deathMarkers;
    std::vector<Engine::Ref<PvpPlayer>> _enemyPlayers;
    bool _subscribed = false;
};

}  // namespace GameCore
