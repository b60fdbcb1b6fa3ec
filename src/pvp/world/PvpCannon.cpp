/*
 * Ties a gun on the field to its owner and passes on its unit's hits, death and position changes
 * as events that name this gun. A bot's gun gets its stats in Set, which builds a config of its
 * own and hands the results to unit, tower and gun. The player's gun is instead given parts that
 * already exist. OnStarted subscribes to the unit and switch known at that moment, so parts
 * replaced later are not listened to.
 */
#include "pvp/world/PvpCannon.h"

#include <stdexcept>

#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/records/CannonConfig.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/weapons/BulletGuns.h"
#include "battle/units/weapons/Tower.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "game/configs/CannonConfigs.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "pvp/bots/PvpBotCannonController.h"
#include "pvp/bots/PvpBot_FightTargetSelector.h"
#include "pvp/bots/PvpCannonTargetDetector.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannonPositionSwitch.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpCannon, Component);
REGISTER_TYPE(PvpCannon_Bot, PvpCannon);
REGISTER_TYPE(PvpCannon_ObservablePlayer, PvpCannon);

void PvpCannon::Describe(Fields<PvpCannon>& fields) {
    fields.Add("unit", &PvpCannon::_unit).Add("playerName", &PvpCannon::_playerName);
}

// The label is written only here, so the owner needs its init data by now for the name to show. A
// null owner is stored too, but leaves the old text on the label.
void PvpCannon::SetOwner(const Ref<PvpPlayer>& owner) {
    _owner = owner;
    if (_playerName && owner && owner->InitData()) _playerName->SetText(owner->InitData()->PlayerName());
}

void PvpCannon::OnStarted() {
    // Content may leave the unit out; it is then looked for among the children, inactive ones
    // included, and a gun without any unit throws.
    if (!_unit) _unit = GetInChildren<PlayerUnit>(Inactive::Include);
    if (!_unit) throw std::logic_error("PvpCannon must have PlayerUnit");
    _unit->DamagedEvent.Subscribe(this, &PvpCannon::OnUnitDamaged);
    _unit->DeathEvent.Subscribe(this, &PvpCannon::OnUnitDeath);
    // The switch comes from the concrete gun type. Without one, the gun still reports damage and
    // death but no change of position.
    if (const auto positionSwitch = GetCannonPositionSwitch())
        positionSwitch->SwitchPositionEvent.Subscribe(this, &PvpCannon::OnSwitchPosition);
}

void PvpCannon::OnUnitDamaged(const Ref<PlayerUnit>&, const DamagePtr& damage) { DamagedEvent.Raise(this, damage); }

void PvpCannon::OnUnitDeath(const Ref<PlayerUnit>& unit, const DamagePtr& damage) {
    // Dropped before the event is raised, so a listener that causes another death of this unit
    // does not get a second report.
    unit->DeathEvent.Unsubscribe(this, &PvpCannon::OnUnitDeath);
    DeathEvent.Raise(this, damage);
}

void PvpCannon::OnSwitchPosition(const Ref<PvpCannonPositionSwitch>&, const Ref<PvpCannonPosition>& position) {
    SwitchPositionEvent.Raise(this, position);
}

void PvpCannon_Bot::Describe(Fields<PvpCannon_Bot>& fields) {
    fields.Add("fightTargetSelector", &PvpCannon_Bot::_fightTargetSelector)
        .Add("cannonTargetDetector", &PvpCannon_Bot::_cannonTargetDetector)
        .Add("targetDetector", &PvpCannon_Bot::_targetDetector)
        .Required("tower", &PvpCannon_Bot::_tower)
        .Required("gun", &PvpCannon_Bot::_gun)
        .Required("botCannonController", &PvpCannon_Bot::_botCannonController)
        .Required("cannonPositionSwitch", &PvpCannon_Bot::_cannonPositionSwitch)
        .Required("cannonConfig", &PvpCannon_Bot::_cannonConfig)
        .Add("playerNamePosition", &PvpCannon_Bot::_playerNamePosition);
}

// The order matters: the template is copied, the catalogue row laid in, then the bot's levels, and
// only after that do unit, tower and gun receive their numbers. Handing them over sooner would
// leave the upgrades out.
void PvpCannon_Bot::Set(const Ref<IPvpMatchContext>& matchContext, const Ref<PvpPlayer>& owner,
                        const Ref<PvpPlayer>& observablePlayer, const std::vector<Ref<PvpPlayer>>& otherEnemies,
                        const PvpPlayerInitData_Bot& botInitData) {
    // The same lookup as in OnStarted, so either of the two may run first.
    if (!_unit) _unit = GetInChildren<PlayerUnit>(Inactive::Include);
    _cannonPositionSwitch->Init(this);

    _targetDetector->Init(observablePlayer, otherEnemies);
    _targetDetector->Run();

    // Each bot works on a copy with modifier sets of its own: what its levels lay on the stats must not reach the
    // other bots of its template.
    const int cannonId = botInitData.GetCannonData().ID();
    _config = _cannonConfig->Copy();
    _config->SetBaseData(CannonsConfig::Instance()->GetData(CannonType::Artillery, cannonId));
    for (const auto& [type, level] : botInitData.CannonUpgrades())
        UpgradeHelper::ModifyUpgradeLevel(*_config, cannonId, type, level);

    _unit->Set(_config->cannonArmorData);
    SetTurnAngles(_config->rotationData.maxLeftAngle, _config->rotationData.maxRightAngle);
    _tower->TowerSpeed = _config->rotationData.TurnSpeed();
    _tower->MuzzleSpeed = _config->rotationData.TurnSpeed();

    // Changed on a copy, so the config keeps its own damage. Marking it as not the player's is
    // what lets a bot's shells through DamageZonePvpBase.
    DamageData damage = _config->damageData;
    damage.IsPlayer = false;
    damage.DamageDealer = _unit;
    _gun->SetDamageData(damage);
    // The instant reload is a draw for each shell; taken once here it would last the gun's whole life.
    _gun->SetReloadTime(_config->reloadData.TotalTimeWithoutInstantReload());

    // Unit, tower and gun have their final stats by now, so the controller does not meet the
    // template's values.
    _botCannonController->Init(matchContext, owner, botInitData.DifficultySettings());
    // A second handler on the same event: the base class reports the death to the match, this one
    // spreads it to the gun's parts.
    _unit->DeathEvent.Subscribe(this, &PvpCannon_Bot::OnCannonDeath);
}

// Left counts as negative: 30 to the left and 45 to the right give the tower a scope from -30 to
// 45 and the detector a full cone of 75. Both are set together so that the bot's view matches what
// its tower can reach.
void PvpCannon_Bot::SetTurnAngles(float maxLeftAngle, float maxRightAngle) {
    _tower->TowerScope = Scope(-maxLeftAngle, maxRightAngle);
    if (_cannonTargetDetector) _cannonTargetDetector->SetFovConeAngle(maxLeftAngle + maxRightAngle);
}

// Goes back to the angles of the bot's own config after SetTurnAngles was given others. Before Set
// there is no config, and the angles stay as they are.
void PvpCannon_Bot::ResetTurnAngles() {
    if (!_config) return;
    SetTurnAngles(_config->rotationData.maxLeftAngle, _config->rotationData.maxRightAngle);
}

void PvpCannon_Bot::ResetRotation() { _tower->ResetRotation(); }

Ref<PvpCannonPositionSwitch> PvpCannon_Bot::GetCannonPositionSwitch() const { return _cannonPositionSwitch; }

void PvpCannon_Bot::OnCannonDeath(const Ref<PlayerUnit>&, const DamagePtr&) {
    // Inactive parts are told as well, so one that is switched off at the time does not miss the
    // death.
    for (const auto& part : GetAllInChildren<IDeathable>(Inactive::Include)) part->Death();
}

void PvpCannon_ObservablePlayer::Describe(Fields<PvpCannon_ObservablePlayer>& fields) {
    fields.Add("cannonPositionSwitch", &PvpCannon_ObservablePlayer::_cannonPositionSwitch)
        .Add("cannonController", &PvpCannon_ObservablePlayer::_cannonController);
}

// The controller must exist, as its camera is asked for at once; the camera itself may be absent.
// Called before OnStarted, this also decides which unit and switch are subscribed to.
void PvpCannon_ObservablePlayer::Set(const Ref<PlayerUnit>& unit,
                                     const Ref<PvpCannonPositionSwitch_ObservablePlayer>& positionSwitch,
                                     const Ref<CannonController>& cannonController) {
    _unit = unit;
    _cannonPositionSwitch = positionSwitch;
    _cannonController = cannonController;
    // The normal view has to follow the gun from position to position.
    const auto camera = cannonController->CameraBehaviour();
    if (!camera) return;
    const auto lookAtOrigin = camera->LookAtOrigin();
    // The camera moves two levels above the look-at origin. If either level is missing, it keeps
    // the parent it has.
    if (camera->NormalVC() && lookAtOrigin && lookAtOrigin->Parent() && lookAtOrigin->Parent()->Parent())
        camera->NormalVC()->GetTransform()->SetParent(lookAtOrigin->Parent()->Parent(), true);
}

Ref<PvpCannonPositionSwitch> PvpCannon_ObservablePlayer::GetCannonPositionSwitch() const {
    return _cannonPositionSwitch;
}

}  // namespace GameCore
