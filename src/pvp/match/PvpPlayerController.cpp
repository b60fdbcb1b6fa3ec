/*
 * Brings guns back into the match, for bots and for the player. Both kinds of controller wait out
 * the respawn time, check whether the match has ended and then put a new gun on a random free
 * position. The player's controller adds the wrecked camera view, the respawn screen and the
 * option to pay. The purchase and the waiting routine talk through one flag, _isRespawnBought: the
 * screen's callback sets it and the wait ends on it. RespawnCannon expects the wreck to be there
 * still, as its camera is used first.
 */
#include "pvp/match/PvpPlayerController.h"

#include <stdexcept>

#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "engine/core/Random.h"
#include "engine/routine/Wait.h"
#include "engine/storage/Preferences.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/match/PvpWinController.h"
#include "pvp/screens/UIPvpRespawn.h"
#include "pvp/world/PvpBase.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "services/analytics/GameMetrics.h"
#include "toolkit/routines/Waits.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

/// Drawn before the old gun goes, so that a gun never comes back on the position where it fell.
void SpawnOnRandomFreePosition(const Ref<IPvpMatchContext>& matchContext, const Ref<PvpPlayer>& player) {
    // The positions are collected while the old gun still holds its own: if a side has four and
    // only the wreck stands on one, the draw is among the other three. InstantiatePlayerCannon
    // destroys the wreck afterwards.
    std::vector<Ref<PvpCannonPosition>> free;
    for (const auto& position : player->CannonPositions())
        if (!position->IsOccupied()) free.push_back(position);
    if (free.empty())
        throw std::logic_error("Все позиции заняты, невозможно возродить игрока " + player->GetObject()->Name() + ".");
    player->InstantiatePlayerCannon(matchContext, free[Random::Range(0, static_cast<int>(free.size()))]);
}

Ref<CannonController> ControllerOf(const Ref<PvpCannon_ObservablePlayer>& cannon) {
    // A missing gun and a gun without a controller end in the same exception, so callers may use
    // the result unchecked.
    const auto controller = cannon ? cannon->GetCannonController() : nullptr;
    if (!controller) throw std::logic_error("Observable player cannon instance is expected to have CannonController!");
    return controller;
}

// The camera comes by value because a coroutine keeps its own copy of such a parameter; a
// reference would dangle, as the caller's variable is gone by the next frame. The two view changes
// fall in separate frames.
Routine FlyBackToNormalView(Ref<CannonCamera> camera) {
    camera->SetWreckedView(false);
    co_await NextFrame;
    camera->SetNormalView(true);
}

}  // namespace

PvpPlayerController_Bot::PvpPlayerController_Bot(Ref<IPvpMatchContext> matchContext, Ref<PvpPlayer> pvpPlayer)
    : _matchContext(std::move(matchContext)), _pvpPlayer(std::move(pvpPlayer)) {
    const auto base = _pvpPlayer->Base();
    // A bot without a main building gets no subscription, and the hint about its base is then not
    // shown.
    if (!base || !base->MainBuilding()) return;
    // Inactive objects are searched too, so a zone that is switched off at this point is still
    // found.
    if (const auto zone = base->MainBuilding()->GetInChildren<DamageZonePvpBase>(Inactive::Include))
        zone->DamageDeniedEvent.Subscribe(this, &PvpPlayerController_Bot::OnBaseIgnoreCannonDamage);
}

void PvpPlayerController_Bot::SpawnCannonOnRandomPosition() { SpawnOnRandomFreePosition(_matchContext, _pvpPlayer); }

Routine PvpPlayerController_Bot::RespawnCannon(std::function<bool()> stopCondition) {
    co_await Template::Tools::WaitForSecondsOrCondition(_pvpPlayer->InitData()->CannonRespawnSec(), stopCondition);
    // The wait ends for either reason, time or stop, and doesn't say which, so the condition is
    // asked again.
    if (stopCondition()) co_return;
    const auto context = _matchContext->WinController().GetPlayerWinContext(_pvpPlayer);
    // Asked after the wait, so a defeat suffered during it counts as well. The side is then out:
    // its wreck is removed and no gun follows. A side without a win context respawns as usual.
    if (context && context->IsDefeat()) {
        _pvpPlayer->DestroyPlayerCannon();
        co_return;
    }
    SpawnCannonOnRandomPosition();
}

void PvpPlayerController_Bot::OnBaseIgnoreCannonDamage(const Ref<DamageZonePvpBase>&, const DamagePtr&) {
    if (const auto message = UIManager::MainLayer()->GetElement<UISingleMessage>())
        message->ShowMessage("Only ground vehicle can damage Base", std::nullopt, false);
}

PvpPlayerController_ObservablePlayer::PvpPlayerController_ObservablePlayer(Ref<IPvpMatchContext> matchContext,
                                                                           Ref<PvpPlayer> pvpPlayer)
    : _matchContext(std::move(matchContext)), _pvpPlayer(std::move(pvpPlayer)) {
    // The price is read once, here, so the side's data must have been set before the controller is
    // made. With data of another type the price keeps its initial value.
    if (const auto* initData = dynamic_cast<const PvpPlayerInitData_ObservablePlayer*>(_pvpPlayer->InitData().get()))
        _priceForRespawn = initData->RespawnPrice();
    _pvpPlayer->CannonDeathEvent.Subscribe(this, &PvpPlayerController_ObservablePlayer::HideUiOnCannonDeath);
}

Ref<PvpCannon_ObservablePlayer> PvpPlayerController_ObservablePlayer::CannonInstance() const {
    const auto cannon = _pvpPlayer->CannonInstance;
    // No gun at all is a normal answer, while a gun of the wrong type is an error.
    if (!cannon) return nullptr;
    const auto own = cannon.As<PvpCannon_ObservablePlayer>();
    if (!own) throw std::logic_error("Player cannon instance is expected to be PvpCannon_ObservablePlayer");
    return own;
}

Ref<UICannon> PvpPlayerController_ObservablePlayer::CannonUI() {
    // Looked up on first use and kept. A failed search is repeated at the next call, and callers
    // have to allow for null.
    if (!_cannonUI) _cannonUI = UIManager::MainLayer()->GetElement<UICannon>("pvp");
    return _cannonUI;
}

void PvpPlayerController_ObservablePlayer::SpawnCannonOnRandomPosition() {
    SpawnOnRandomFreePosition(_matchContext, _pvpPlayer);
}

void PvpPlayerController_ObservablePlayer::HideUiOnCannonDeath(const Ref<PvpPlayer>&, const Ref<PvpCannon>&,
                                                               const DamagePtr&) {
    // RespawnCannon shows it again, once it has been bound to the new gun's controller.
    if (const auto ui = CannonUI()) ui->Hide();
}

namespace {

void WithdrawRespawnPurchase() {
    if (const auto screen = UIManager::MainLayer()->GetElement<UIPvpRespawn>()) screen->WithdrawPurchase();
}

}  // namespace

Routine PvpPlayerController_ObservablePlayer::RespawnCannon(std::function<bool()> stopCondition) {
    ControllerOf(CannonInstance())->CameraBehaviour()->SetWreckedView(true);

    // Reset before the screen can call back. The flag outlives a respawn, so a true left from an
    // earlier purchase would end this wait at once and bring the gun back unpaid.
    _isRespawnBought = false;
    const float respawnSec = _pvpPlayer->InitData()->CannonRespawnSec();
    // The callback holds its own copy of the stop condition, because the screen can outlast this
    // routine: when the match ends, the routine returns and leaves the screen up. It also holds
    // `this`, so the controller must live as long as the screen can be pressed.
    const UIStatePtr respawnScreen = UIStateCollection::UIPvpRespawn(
        respawnSec, _priceForRespawn, [this, stopCondition] { return BuyRespawn(stopCondition); });
    UIManager::MainLayer()->AddState(respawnScreen);

    // With a respawn time of 10 s, a purchase after 3 s ends the wait at about 3 s, and without
    // one the gun comes back at 10 s.
    co_await Template::Tools::WaitForSecondsOrCondition(
        respawnSec, [this, stopCondition] { return _isRespawnBought || stopCondition(); });
    // A purchase has been reported by BuyRespawn already, so only a wait that ended without one is
    // reported here.
    if (!_isRespawnBought) GameMetrics::SendPvpRespawnForGold(false);
    if (stopCondition()) {
        // The screen stays until the match's end clears the layers, and no respawn comes: a respawn paid for in the
        // frame that ended the match, after its press and before this wait saw the end, gives its gold back.
        // It reaches the disk now: the match's end may have saved the reward already, before this gave the gold back.
        if (_isRespawnBought) {
            Player::Resources().Merge(_priceForRespawn);
            Preferences::Commit();
        }
        WithdrawRespawnPurchase();
        co_return;
    }

    // The respawn screen alone: the pause menu may lie over it, since a match does not stop for it.
    UIManager::MainLayer()->CloseState(respawnScreen);
    SpawnCannonOnRandomPosition();

    // Fetched anew, since the controller used at the top belonged to the wreck, which the spawn
    // has just destroyed.
    const auto controller = ControllerOf(CannonInstance());
    if (const auto ui = CannonUI()) {
        // Bound before it is shown, so that it doesn't appear with the old gun's controller.
        ui->Set(controller, false, false);
        ui->Show();
    }
    if (const auto audio = AudioManager::Instance()) audio->PlaySound("DeliveryNotification");
    // Started as a separate routine, so this one finishes without waiting for the camera.
    if (const auto camera = controller->CameraBehaviour()) _pvpPlayer->StartRoutine(FlyBackToNormalView(camera));
}

bool PvpPlayerController_ObservablePlayer::BuyRespawn(const std::function<bool()>& matchOver) {
    // Pressed once the match is over, even in the frame that ended it, before the respawn's wait saw the end.
    if (matchOver()) {
        WithdrawRespawnPurchase();
        return false;
    }
    // Taken by reference, so that the charge changes the profile's own resources and not a copy.
    ResourcePack& wallet = Player::Resources();
    const bool bought = wallet.CheckPrice(_priceForRespawn);
    // When the wallet can't cover the price, neither it nor the flag changes, and the wait for the
    // free respawn goes on.
    if (bought) {
        wallet.Subtract(_priceForRespawn);
        _isRespawnBought = true;
    }
    // Reports refused presses as well as purchases; a press after the match's end has returned
    // above and isn't reported.
    GameMetrics::SendPvpRespawnForGold(bought);
    return bought;
}

}  // namespace GameCore
