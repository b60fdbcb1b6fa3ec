/*
 * Keeps one name label over each enemy bot's living gun and puts a fading marker where a gun was
 * destroyed. The players' respawn, position switch and death events drive it, and the
 * subscriptions last only while the element is enabled and has been given enemies. Disabling
 * destroys the labels and markers but keeps the list of enemies, from which enabling builds the
 * labels again. A gun that is not a PvpCannon_Bot gets an error in the log and neither label nor
 * marker.
 */
#include "pvp/screens/UIPvpPlayerNames.h"

#include <algorithm>

#include "battle/units/PlayerUnit.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"
#include "screens/widgets/layout/TrackWorldPoint.h"

using namespace Engine;

namespace GameCore {
namespace {

// s, added after the time at full opacity: with the default 2 s a marker is removed 2.5 s after
// the death.
constexpr float MarkerFadeSec = 0.5f;

/// The bot's gun, or none with the error that it is another kind.
Ref<PvpCannon_Bot> AsBotCannon(const Ref<PvpCannon>& cannon) {
    const auto bot = cannon.As<PvpCannon_Bot>();
    if (!bot) Log::Error("Expected to have PvpCannon_Bot but have {0}", cannon ? cannon->TypeName() : "nothing");
    return bot;
}

}  // namespace

REGISTER_TYPE(UIPvpPlayerNames, UIElement);

void UIPvpPlayerNames::Describe(Fields<UIPvpPlayerNames>& fields) {
    fields.Required("root", &UIPvpPlayerNames::_root)
        .Required("playerNameTemplate", &UIPvpPlayerNames::_playerNameTemplate)
        .Required("deathMarkerTemplate", &UIPvpPlayerNames::_deathMarkerTemplate)
        .Add("showDeathMarkerTimeSec", &UIPvpPlayerNames::_showDeathMarkerTimeSec);
}

// The old enemies are unsubscribed before the list is replaced, since UnsubscribeAndClear walks
// that list to find them. On a disabled element the new list just waits for OnEnabled.
void UIPvpPlayerNames::Set(std::vector<Ref<PvpPlayer>> enemyPlayers) {
    UnsubscribeAndClear();
    _enemyPlayers = std::move(enemyPlayers);
    if (IsActiveAndEnabled()) SubscribeAndShow();
}

Ref<TrackWorldPoint> UIPvpPlayerNames::NameLabelOf(const Ref<PvpPlayer>& player) const {
    for (const auto& [owner, tracker] : _playerNameTrackers) {
        if (owner == player) return tracker;
    }
    return {};
}

void UIPvpPlayerNames::OnEnabled() {
    // An empty list must not set the subscribed flag, or a later Set would have to clear it first.
    if (!_enemyPlayers.empty()) SubscribeAndShow();
}

void UIPvpPlayerNames::OnDisabled() { UnsubscribeAndClear(); }

void UIPvpPlayerNames::OnDestroyed() { _enemyPlayers.clear(); }

void UIPvpPlayerNames::SubscribeAndShow() {
    // Both Set and OnEnabled come here; the flag keeps an enemy from being subscribed twice, which
    // would handle each event twice.
    if (std::exchange(_subscribed, true)) return;
    for (const Ref<PvpPlayer>& enemy : _enemyPlayers) {
        if (!enemy) continue;
        enemy->CannonRespawnEvent.Subscribe(this, &UIPvpPlayerNames::OnCannonRespawn);
        enemy->CannonPositionSwitchEvent.Subscribe(this, &UIPvpPlayerNames::OnCannonPositionSwitch);
        enemy->CannonDeathEvent.Subscribe(this, &UIPvpPlayerNames::OnCannonDeath);
        const Ref<PvpCannon>& cannon = enemy->CannonInstance;
        // A gun that is already alive had its respawn before the subscription, so the handler is
        // called by hand to give it a label.
        if (cannon && cannon->GetUnit() && cannon->GetUnit()->IsAlive()) OnCannonRespawn(enemy, cannon);
    }
}

void UIPvpPlayerNames::UnsubscribeAndClear() {
    // Only the unsubscribing depends on the flag. The labels and markers below are removed in
    // either case.
    if (std::exchange(_subscribed, false)) {
        for (const Ref<PvpPlayer>& enemy : _enemyPlayers) {
            Unsubscribe(enemy, &PvpPlayer::CannonRespawnEvent, this, &UIPvpPlayerNames::OnCannonRespawn);
            Unsubscribe(enemy, &PvpPlayer::CannonPositionSwitchEvent, this, &UIPvpPlayerNames::OnCannonPositionSwitch);
            Unsubscribe(enemy, &PvpPlayer::CannonDeathEvent, this, &UIPvpPlayerNames::OnCannonDeath);
        }
    }
    for (const auto& [owner, tracker] : _playerNameTrackers) {
        if (tracker) Destroy(tracker->GetObject());
    }
    _playerNameTrackers.clear();
    for (const Ref<SceneObject>& marker : _deathMarkers) {
        if (marker) Destroy(marker);
    }
    _deathMarkers.clear();
}

void UIPvpPlayerNames::OnCannonRespawn(const Ref<PvpPlayer>& player, const Ref<PvpCannon>& cannon) {
    const Ref<PvpCannon_Bot> bot = AsBotCannon(cannon);
    if (!bot) return;
    // A respawn can come for a player who still has a label, as when the gun was already alive on
    // subscribing. Removing the old one first keeps one label per player.
    RemoveNameLabel(player);
    const Ref<TrackWorldPoint> tracker = Instantiate(_playerNameTemplate, _root);
    tracker->GetObject()->SetActive(true);
    if (const auto label = tracker->Get<Label>()) {
        const auto& initData = player->InitData();
        label->SetText(initData ? initData->PlayerName() : std::string());
    }
    // The tracker gets the position as it is now, not the transform, so OnCannonPositionSwitch has
    // to set it again when the gun moves.
    tracker->SetTargetPoint(bot->PlayerNamePosition()->Position());
    _playerNameTrackers.emplace_back(player, tracker);
}

void UIPvpPlayerNames::OnCannonPositionSwitch(const Ref<PvpPlayer>& player, const Ref<PvpCannon>& cannon,
                                              const Ref<PvpCannonPosition>&) {
    const Ref<PvpCannon_Bot> bot = AsBotCannon(cannon);
    if (!bot) return;
    // A player without a label, such as one whose gun is destroyed, is passed over; the next
    // respawn reads the new position.
    if (const auto tracker = NameLabelOf(player)) tracker->SetTargetPoint(bot->PlayerNamePosition()->Position());
}

void UIPvpPlayerNames::OnCannonDeath(const Ref<PvpPlayer>& player, const Ref<PvpCannon>& cannon, const DamagePtr&) {
    if (const auto bot = cannon.As<PvpCannon_Bot>()) {
        // The position is copied into the routine, so the marker does not need the gun afterwards.
        StartRoutine(ShowDeathMarker(bot->PlayerNamePosition()->Position()));
    } else {
        // Called only for the error it logs. The label is removed below whatever the gun's kind.
        AsBotCannon(cannon);
    }
    RemoveNameLabel(player);
}

void UIPvpPlayerNames::RemoveNameLabel(const Ref<PvpPlayer>& player) {
    const auto found =
        std::ranges::find_if(_playerNameTrackers, [&](const auto& entry) { return entry.first == player; });
    if (found == _playerNameTrackers.end()) return;
    // The label may be gone already; its entry is erased all the same, so that NameLabelOf finds
    // nothing for this player.
    if (found->second) Destroy(found->second->GetObject());
    _playerNameTrackers.erase(found);
}

Routine UIPvpPlayerNames::ShowDeathMarker(Vector3 position) {
    const Ref<TrackWorldPoint> marker = Instantiate(_deathMarkerTemplate, _root);
    const Ref<SceneObject> object = marker->GetObject();
    object->SetActive(true);
    // Listed so that UnsubscribeAndClear can destroy the marker before its time is up.
    _deathMarkers.push_back(object);
    marker->SetTargetPoint(position);
    const Ref<Graphic> graphic = marker->Get<Graphic>();
    // For a death at 10 s with the default time, the fade starts at 12 s and the removal comes at
    // 12.5 s. At 12.25 s the alpha is 0.25 / 0.5 = 0.5.
    const float fadeStart = Time::Now() + _showDeathMarkerTimeSec;
    const float removalTime = fadeStart + MarkerFadeSec;
    for (;;) {
        // Checked after each frame's wait, during which UnsubscribeAndClear may have destroyed the
        // marker. It has then emptied the list too, so nothing is left to do here.
        if (!object) co_return;
        if (Time::Now() >= removalTime) break;
        if (Time::Now() > fadeStart && graphic) {
            graphic->SetAlpha(std::clamp((removalTime - Time::Now()) / MarkerFadeSec, 0.0f, 1.0f));
        }
        co_await NextFrame;
    }
    std::erase(_deathMarkers, object);
    Destroy(object);
}

}  // namespace GameCore
