#include <array>
#include <map>

#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/cannon/abilities/GlidingBomb.h"
#include "battle/cannon/abilities/GlidingBombController.h"
#include "battle/cannon/environment/SunlightEffect.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "battle/units/auras/Agitator.h"
#include "battle/units/auras/AntiRadar.h"
#include "battle/units/auras/Officer.h"
#include "battle/units/damage/DamageZone.h"
#include "battle/units/explosions/UnitExplosions.h"
#include "battle/units/modules/HealModule.h"
#include "battle/units/transports/trains/TrainCars.h"
#include "driver/Battle.h"
#include "driver/Driver.h"
#include "driver/Hand.h"
#include "driver/Sought.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scenes.h"
#include "game/GameTagsAndLayers.h"
#include "game/flow/GameManager.h"
#include "game/flow/mission/State_Mission.h"
#include "missions/Mission.h"
#include "missions/polygon/Target.h"
#include "missions/polygon/TargetsController.h"
#include "missions/tutorial/graph/TutorialEffects.h"
#include "pvp/match/PvpController.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/screens/UIPvpResult.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPositionSwitch.h"
#include "screens/mission/UIMissionResult.h"
#include "toolkit/timers/ToolsTimer.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

// The gunner plays as a player does: it watches the units, and works the stick and the fire button.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;
using GameTagsAndLayers::AIMING_LAYERS;
namespace UnitComponents = Vuroza::UnitComponents;

constexpr float AimTolerance = 0.2f;     ///< degrees off the aim at which it fires, at most
constexpr float LeastTolerance = 0.03f;  ///< and at least
constexpr float AimShare = 0.4f;         ///< of the target's half width that the aim may be off
constexpr float SettlePerSecond = 4;     ///< of the error that the stick closes in a second
constexpr float ZoomIn = 2;              ///< degrees off at which it zooms in on a small target
constexpr float ZoomOut = 8;             ///< and out again for another
constexpr float SmallTarget = 0.6f;      ///< degrees of half width below which it zooms
constexpr float MinRadius = 0.3f;        ///< m, of a target without dimensions
constexpr float MarkedFirst = 10000;     ///< of cost: a marked unit goes before any other
constexpr float MostBeyond = 40;         ///< m past a led target that it lets a shell come down
constexpr float BeyondStep = 0.5f;       ///< m
constexpr float BombSteering = 6;        ///< m off at which the bomb's stick is pushed all the way
constexpr float FacingInset = 0.3f;      ///< of the way from a zone's nearest corner to its middle that it aims
constexpr float StickReach = 0.9f;       ///< of the stick's half width
constexpr float LeastLean = 0.1f;        ///< of a full push
constexpr float Moving = 0.6f;           ///< m/s from which a target is led
constexpr float Steadiness = 0.15f;      ///< how much of a frame's motion goes into the speed it sees
constexpr float BlastReach = 5;          ///< m around a soldier in which his comrades count towards a shot at him
constexpr float Sticking = 25;           ///< what another target of the same rank must be better by to be taken over

/// The buttons of the windows that stand between a player and the battle: what a player keen to fight taps in each.
constexpr std::array WindowButtons = {"intro-slides/Next", "intro/Panel/Buttons/Start", "unit-card/Panel/Buttons/Close",
                                      "defeat-restart/Panel/Buttons/GiveUp", "tutorial-commander/Speech"};

/// The parts below a unit, or a board, that tell a player what it is and where to hit it.
struct Makeup {
    explicit Makeup(const Ref<BaseUnit>& unit)
        : contact(unit),
          detonation(unit),
          heal(unit),
          officer(unit),
          antiRadar(unit),
          agitator(unit),
          triangle(unit),
          beam(unit),
          colliders(unit),
          zones(unit) {}

    Sought<SelfDetonation_Contact> contact;
    Sought<SelfDetonation> detonation;
    Sought<UnitModules::HealModule> heal;
    Sought<UnitComponents::Officer::Officer> officer;
    Sought<UnitComponents::AntiRadar::AntiRadar_Source> antiRadar;
    Sought<UnitComponents::Agitator::Agitator_Source> agitator;
    Sought<TrianglePointerEffect> triangle;
    Sought<SunlightEffect> beam;
    Sought<Collider> colliders;
    Sought<DamageZone> zones;
};

/// A battle tutorial's beam or triangle hangs over the unit that it wants shot first.
bool IsMarked(Makeup& unit) { return unit.triangle.First() || unit.beam.First(); }

bool IsEnemyInPlay(const Ref<Unit>& unit) {
    return unit && unit->IsAlive() && unit->IsActive() && unit->GetTeam().id != Team::PlayerId && !unit->IsFriendly();
}

/// A practice range's board that is up and not hiding.
bool IsTargetInPlay(const Ref<Target>& target) { return target && target->IsEnabled() && !target->IsDead(); }

/// The player's own gun in a match, while it stands.
Ref<CannonController> MatchGun(const Ref<PvpController>& match) {
    const auto own = match ? match->ObservablePlayer()->CannonInstance.As<PvpCannon_ObservablePlayer>() : nullptr;
    return own && own->GetUnit() && !own->GetUnit()->IsDead() ? own->GetCannonController() : nullptr;
}

/// The bots' guns that stand.
void AddMatchTargets(const Ref<PvpController>& match, std::vector<Ref<BaseUnit>>& found) {
    if (!match) return;
    for (const Ref<PvpPlayer>& player : match->Players()) {
        if (player == match->ObservablePlayer() || !player->CannonInstance) continue;
        const Ref<PlayerUnit> unit = player->CannonInstance->GetUnit();
        if (unit && !unit->IsDead()) found.push_back(unit);
    }
}

/// The colliders that give a target its size.
std::vector<Ref<Collider>> DimensionsOf(const Ref<BaseUnit>& target, Makeup& makeup) {
    if (const auto unit = target.As<Unit>()) return unit->Dimensions();
    std::vector<Ref<Collider>> colliders;
    for (const Ref<Collider>& collider : makeup.colliders.All()) {
        if (collider->IsEnabled() && !collider->IsTrigger()) colliders.push_back(collider);
    }
    return colliders;
}

/// Where to aim at it: a unit's target point, or the middle of a board.
Vector3 CentreOf(const Ref<BaseUnit>& target, Makeup& makeup) {
    if (target.As<Unit>()) return target->TargetPoint()->Position();
    const auto colliders = DimensionsOf(target, makeup);
    return colliders.empty() ? target->TargetPoint()->Position() : colliders.front()->GetBounds().center;
}

/// The lower, the sooner a player deals with it: what races at us, then what helps the others or would pull them out of
/// reach, then what shoots.
int RankOf(const BaseUnit& target, Makeup& makeup) {
    const auto* unitOrNone = dynamic_cast<const Unit*>(&target);
    if (!unitOrNone) return 3;
    const Unit& unit = *unitOrNone;
    if (makeup.contact.First() || makeup.detonation.First()) return 0;
    if (unit.Get<GameCore::Trains::Locomotive>()) return 1;
    if (makeup.heal.First() || makeup.officer.First() || makeup.antiRadar.First() || makeup.agitator.First()) return 1;
    const auto selector = unit.GetFightTargetSelector();
    if (selector && selector->CurrentTarget()) return 2;
    return 3;
}

/// The ground below a spot, where a shell aimed at it lands; units and their wrecks aside.
std::optional<Vector3> GroundBelow(Vector3 spot) {
    constexpr float Above = 30;
    for (const RaycastHit& hit :
         Physics::RaycastAll({spot + Vector3(0, Above, 0), Vector3(0, -1, 0)}, Above * 2, AIMING_LAYERS)) {
        if (hit.collider->IsTerrain()) return hit.point;
    }
    return std::nullopt;
}

/// Where the line of sight should meet the world, and how far from it a shell still strikes, m.
struct Aim {
    Engine::Vector3 point;
    float radius = 0;
};

/// What a player makes of a unit that he has watched for a while.
struct Sighting {
    Vector3 position;
    Vector3 velocity;
    int frame = 0;
};

class Gunner : public Receiver {
public:
    explicit Gunner(bool holdFire) : _holdFire(holdFire) {
        Mission::OnMissionComplete->Subscribe(this,
                                              [this](const Ref<Mission>&, const Ref<Condition>&) { _outcome = "won"; });
        Mission::OnMissionFailed->Subscribe(this, [this](const Ref<Mission>&, const Ref<Condition>& condition) {
            _outcome = "lost";
            if (condition) _reason = condition->GetObject()->Name();
        });
        _start = Time::Frame();
    }

    /// True once the result is on screen.
    bool Step() {
        if (ResultIsShown()) return true;
        if (DismissWindow()) return false;
        const auto state = GameManager::CurrentState<State_Mission>();
        const auto match = RunningMatch();
        _gun = state ? state->Cannon().As<CannonController>() : MatchGun(match);
        if (match) NoteMatch(match);
        const auto stick = FindOnScreen(Hud("Stick"), OnScreen());
        if (!_holdFire && _gun && SwitchUnderFire()) return false;
        Watch();
        if (!_holdFire && _gun && SteerBomb()) return false;
        if (!_holdFire && _gun && !stick.empty() && CallBomb()) return false;
        if (_holdFire || !_gun || stick.empty() || !ChooseTarget()) {
            LetGo();
            RunFrames();
            return false;
        }
        const Ref<CannonRotation> rotation = _gun->RotationBehaviour();
        const Aim aim = ChooseAim();
        const Vector2 wanted = rotation->AnglesTo(aim.point);
        const Vector2 error(DeltaAngle(rotation->Traverse(), wanted.y), wanted.x - rotation->Elevation());
        const float size = std::atan2(aim.radius, Distance(Muzzle(), aim.point)) * RadToDeg;
        const float tolerance = std::clamp(size * AimShare, LeastTolerance, AimTolerance);
        if (UseZoom(std::max(std::abs(error.x), std::abs(error.y)), size)) return false;
        if (std::abs(error.x) < tolerance && std::abs(error.y) < tolerance) {
            LetGo();
            if (const auto fire = TapPointOf(Hud("Fire")); fire && !_gun->FireBehaviour()->IsCooldown()) {
                NoteShot();
                Tap(*fire);
                return false;
            }
            RunFrames();
            return false;
        }
        // A degree a second less for each degree still to go, so that it settles rather than swings past; and for a
        // board that runs across the range as fast as the aim itself moves, so that it does not trail it.
        const Vector2 rates(rotation->TurnSpeed(), rotation->TiltSpeed());
        const Vector2 drift = _target.As<Target>() ? AimDrift(wanted) : Vector2();
        Push(RectTransform::Of(stick.front())->ScreenRect(), (error * SettlePerSecond + drift) / rates);
        return false;
    }

    /// Degrees a second at which the wanted traverse and elevation move, while the target stays the same.
    Vector2 AimDrift(Vector2 wanted) {
        const int frame = Time::Frame();
        Vector2 drift;
        if (_aimedAt == _target && frame > _aimFrame) {
            drift = Vector2(DeltaAngle(_lastWanted.y, wanted.y), wanted.x - _lastWanted.x) /
                    ((frame - _aimFrame) * FrameSeconds);
        }
        _aimedAt = _target;
        _lastWanted = wanted;
        _aimFrame = frame;
        return drift;
    }

    /// "won in 84 s, 9 shells", or "lost (Time) in 160 s, 20 shells"; on a practice range "won in 94 s, 30 shells,
    /// 420 points".
    std::string Report() const {
        if (_match) return MatchReport();
        const int shells = _gun ? _gun->ShellsSpent : 0;
        std::string report =
            fmt::format("{}{} in {:.0f} s, {} shells", _outcome.empty() ? "undecided" : _outcome,
                        _reason.empty() ? "" : " (" + _reason + ")", (Time::Frame() - _start) * FrameSeconds, shells);
        if (const auto range = Scenes::Find<TargetsController>()) report += fmt::format(", {} points", range->Scores());
        return report;
    }

    /// A mission of the player's, or a match, is being fought, and no result is shown.
    bool IsBattle() {
        const auto state = GameManager::CurrentState<State_Mission>();
        if (RunningMatch()) return !ResultIsShown();
        return state && IsBattleOn(state) && !ResultIsShown();
    }

    void LetGo() {
        if (std::exchange(_holding, false)) Release();
    }

private:
    /// Lets go of the stick first: the hand has one finger.
    bool DismissWindow() {
        for (const char* button : WindowButtons) {
            if (const auto point = TapPointOf(button)) {
                LetGo();
                Tap(*point);
                return true;
            }
        }
        return false;
    }

    bool ResultIsShown() {
        const auto layer = UIManager::MainLayer();
        const auto result = layer->GetElement<UIMissionResult>();
        if (result && result->IsActive()) return true;
        const auto pvp = _matches.First() ? layer->GetElement<UIPvpResult>() : nullptr;
        return pvp && pvp->IsActive();
    }

    /// A match against bots that is under way, or none.
    Ref<PvpController> RunningMatch() {
        const auto match = _matches.First();
        return match && match->MatchContext() && match->ObservablePlayer() ? match : nullptr;
    }

    /// What there is to shoot: the enemies, the bots' guns in a match, and the boards of a practice range, which are
    /// no units.
    std::vector<Ref<BaseUnit>> Candidates() {
        std::vector<Ref<BaseUnit>> found;
        AddMatchTargets(RunningMatch(), found);
        for (const Ref<Unit>& unit : *Unit::List) {
            if (IsEnemyInPlay(unit)) found.push_back(unit);
        }
        for (const Ref<Target>& target : _boards.All()) {
            if (IsTargetInPlay(target)) found.push_back(target);
        }
        return found;
    }

    /// What is on the screen: gathered once between two frames, however many questions are asked of it.
    const Visibility::Snapshot& OnScreen() {
        if (!_screen || _screenFrame != FramesRun()) {
            _screen.emplace();
            _screenFrame = FramesRun();
        }
        return *_screen;
    }

    /// Where the first visible control at the end of that path can be tapped, if it can.
    std::optional<Vector2> TapPointOf(const std::string& path) {
        for (const Ref<SceneObject>& target : FindOnScreen(path, OnScreen())) {
            if (const std::optional<Vector2> point = OnScreen().TapPoint(target)) return point;
        }
        return std::nullopt;
    }

    /// The gun's screen in a match, or else the mission's.
    std::string Hud(std::string_view part) {
        const std::string pvp = fmt::format("CannonHUDPvp/{}", part);
        return FindOnScreen(pvp, OnScreen()).empty() ? fmt::format("CannonHUD/{}", part) : pvp;
    }

    Makeup& MakeupOf(const Ref<BaseUnit>& unit) { return _makeups.try_emplace(unit, unit).first->second; }

    Vector3 CentreOf(const Ref<BaseUnit>& unit) { return Driver::CentreOf(unit, MakeupOf(unit)); }

    /// Keeps the match's standing as it was when the match ended, which is what its result shows: shells still in the
    /// air may score after that.
    void NoteMatch(const Ref<PvpController>& match) {
        _match = match;
        const auto& timer = *match->MatchTimer();
        if (timer.IsRunning() && !_matchBegan) {
            _matchBegan = true;
            _matchStart = Time::Now();
        }
        if (_matchOver) return;
        if (_matchBegan && !match->CheckFinishCondition()) _matchEnd = Time::Now();
        if (_matchBegan && match->CheckFinishCondition()) _matchOver = true;
        PvpWinController& win = match->WinController();
        const auto own = win.GetPlayerWinContext(match->ObservablePlayer());
        if (!own) return;
        _place = own->Rank() + 1;
        _sides = static_cast<int>(win.Players().size());
        _points = own->Score();
        _hits = own->HitCount();
        _kills = own->KillCount();
    }

    /// "pvp place 2 of 6, 140 points, 9 hits, 2 kills, 180 s": the seconds of the match clock that it lasted.
    std::string MatchReport() const {
        return fmt::format("pvp place {} of {}, {} points, {} hits, {} kills, {:.0f} s", _place, _sides, _points, _hits,
                           _kills, _matchEnd - _matchStart);
    }

    /// A gun that has lost half of its health moves to another rise, once a life, when the button lets it.
    bool SwitchUnderFire() {
        if (!_match) return false;
        const Ref<PlayerUnit> unit = _gun->GetPlayerUnit();
        if (unit != _switchedUnit) _switched = false;
        if (_switched || !unit || unit->HP() * 2 > unit->MaxHP()) return false;
        const auto own = _match->ObservablePlayer()->CannonInstance;
        const auto positions = own ? own->CannonPositionSwitch() : nullptr;
        const auto button = TapPointOf(Hud("Switch"));
        if (!positions || positions->IsSwitchingCannonPosition || positions->IsCoolingDown() || !button) return false;
        LetGo();
        Tap(*button);
        _switched = true;
        _switchedUnit = unit;
        return true;
    }

    /// Calls the gliding bomb in once its button says it is ready. True if it tapped.
    bool CallBomb() {
        const auto button = TapPointOf("GlidingBombButton");
        if (!button || OnScreen().LabelsWith("READY!").empty()) return false;
        LetGo();
        Tap(*button);
        return true;
    }

    /// While the bomb falls, steers it with its own stick so that it comes down on the enemy nearest to where it
    /// would land. True while there is a bomb to steer.
    bool SteerBomb() {
        const auto sticks = FindOnScreen("GlidingBombOverlay/Stick", OnScreen());
        Ref<GlidingBomb> bomb;
        for (const Ref<GlidingBombController>& run : _bombRuns.All()) {
            if (run->Bomb() && run->Bomb()->IsFlying()) bomb = run->Bomb();
        }
        if (!bomb || sticks.empty()) return false;
        const Vector3 at = bomb->GetTransform()->Position();
        const Vector3 velocity = bomb->RigidBody()->Velocity();
        const float gravity = Length(Physics::Gravity());
        const float drop = std::max(at.y - GroundBelow(at).value_or(Vector3()).y, 0.0f);
        const float fall = (velocity.y + std::sqrt(velocity.y * velocity.y + 2 * gravity * drop)) / gravity;
        const Vector3 landing = at + Vector3(velocity.x, 0, velocity.z) * fall;
        Ref<Unit> nearest;
        for (const Ref<Unit>& unit : *Unit::List) {
            const auto away = [&](const Ref<Unit>& other) {
                return Distance(other->GetTransform()->Position(), landing);
            };
            if (IsEnemyInPlay(unit) && (!nearest || away(unit) < away(nearest))) nearest = unit;
        }
        if (!nearest) return false;
        const Vector3 miss = nearest->GetTransform()->Position() + VelocityOf(nearest) * fall - landing;
        const Vector3 forward =
            Normalized(Vector3(bomb->GetTransform()->Forward().x, 0, bomb->GetTransform()->Forward().z));
        const Vector3 right = Normalized(Vector3(bomb->GetTransform()->Right().x, 0, bomb->GetTransform()->Right().z));
        Push(RectTransform::Of(sticks.front())->ScreenRect(),
             Vector2(Dot(miss, right), Dot(miss, forward)) / BombSteering);
        return true;
    }

    /// A player who sees a target shrug off a shot tries another spot on it.
    void NoteShot() {
        if (_target == _lastShotAt && _target->HP() >= _hpAtLastShot) {
            ++_fruitlessShots;
        } else if (_target != _lastShotAt) {
            _fruitlessShots = 0;
        }
        _lastShotAt = _target;
        _hpAtLastShot = _target->HP();
    }

    /// Notes where each enemy is and how fast it goes, as an eye does.
    void Watch() {
        const int frame = Time::Frame();
        for (const Ref<BaseUnit>& unit : Candidates()) {
            const Vector3 now = unit->GetTransform()->Position();
            const auto [seen, isNew] = _sightings.try_emplace(unit, Sighting{now, {}, frame});
            Sighting& sighting = seen->second;
            if (isNew || frame <= sighting.frame) continue;
            const Vector3 step = (now - sighting.position) / ((frame - sighting.frame) * FrameSeconds);
            sighting.velocity = Lerp(sighting.velocity, step, Steadiness);
            sighting.position = now;
            sighting.frame = frame;
        }
    }

    Vector3 VelocityOf(const Ref<BaseUnit>& unit) const {
        const auto seen = _sightings.find(unit);
        return seen == _sightings.end() ? Vector3() : seen->second.velocity;
    }

    Vector3 Muzzle() const { return _gun->FireBehaviour()->LineOfSight().origin; }

    /// The target's half width, m.
    float RadiusOfTarget() {
        float radius = 0;
        for (const Ref<Collider>& part : DimensionsOf(_target, MakeupOf(_target))) {
            const Vector3 size = part->GetBounds().size;
            radius = std::max(radius, std::min(size.x, size.z) / 2);
        }
        return radius > 0 ? radius : std::max(_target->RadialSize(), MinRadius);
    }

    /// Zooms in for the last of the aim at something small, `size` degrees across, and out to swing to another.
    /// True if it tapped.
    bool UseZoom(float error, float size) {
        const bool zoomed = _gun->CurrentViewState() == CannonViewType::Zoom;
        const bool wanted = zoomed ? error < ZoomOut : error < ZoomIn && size < SmallTarget;
        if (wanted == zoomed) return false;
        const auto zoom = TapPointOf(Hud("Zoom"));
        if (!zoom) return false;
        LetGo();
        Tap(*zoom);
        return true;
    }

    /// A shell's time of flight to a spot that far, on the arc that the gun flies it.
    float FlightTime(float distance) const {
        const float speed = _gun->FireBehaviour()->Speed();
        const float sine = std::min(distance * Length(Physics::Gravity()) / (speed * speed), 1.0f);
        return distance / (speed * std::cos(std::asin(sine) / 2));
    }

    /// Whether the line of sight from the gun reaches a spot of the unit, scenery aside.
    bool CanSee(const Ref<BaseUnit>& unit, Vector3 spot) const {
        const Vector3 from = Muzzle();
        const auto hit = Physics::Raycast({from, Normalized(spot - from)}, Distance(from, spot) + 1, AIMING_LAYERS);
        if (!hit) return true;
        if (unit.As<Unit>()) return Unit::Owning(hit->collider) == unit;
        return hit->collider->GetInParents<BaseUnit>() == unit;
    }

    bool CanReach(const Ref<BaseUnit>& unit) {
        const Ref<CannonRotation> rotation = _gun->RotationBehaviour();
        const Vector3 spot = CentreOf(unit);
        const float traverse = DeltaAngle(0, rotation->AnglesTo(spot).y);
        const bool inArc = !rotation->HorizontalAngleLimit() ||
                           (traverse >= -rotation->MaxLeftAngle() - 1 && traverse <= rotation->MaxRightAngle() + 1);
        return inArc && Distance(Muzzle(), spot) < _gun->FireBehaviour()->MaxShotDistance();
    }

    /// The enemy to fire at next, kept until it falls unless one that matters more turns up.
    bool ChooseTarget() {
        const Ref<CannonRotation> rotation = _gun->RotationBehaviour();
        const auto cost = [&](const Ref<BaseUnit>& unit) {
            const Vector3 spot = CentreOf(unit);
            const Vector2 angles = rotation->AnglesTo(spot);
            Makeup& makeup = MakeupOf(unit);
            float value = (IsMarked(makeup) ? -MarkedFirst : 0) + RankOf(*unit, makeup) * 1000 +
                          std::abs(DeltaAngle(rotation->Traverse(), angles.y)) * 2 +
                          std::abs(angles.x - rotation->Elevation()) * 2 + Distance(Muzzle(), spot) / 10;
            if (!CanSee(unit, spot)) value += 500;
            // A board is worth what it scores.
            if (const auto board = unit.As<Target>()) value -= board->Scores();
            for (const Ref<Unit>& other : *Unit::List) {
                if (other != unit && IsEnemyInPlay(other) &&
                    Distance(other->GetTransform()->Position(), unit->GetTransform()->Position()) < BlastReach)
                    value -= 8;
            }
            return value;
        };
        Ref<BaseUnit> best;
        float bestCost = 0;
        for (const Ref<BaseUnit>& unit : Candidates()) {
            if (!CanReach(unit)) continue;
            const float value = cost(unit) - (unit == _target ? Sticking : 0);
            if (!best || value < bestCost) {
                best = unit;
                bestCost = value;
            }
        }
        _target = best;
        return _target != nullptr;
    }

    /// The spots of a standing target to try in turn: its weak spots in plain view, the critical ones first, then
    /// its middle.
    std::vector<Aim> SpotsToTry() {
        const Vector3 from = Muzzle();
        std::vector<Aim> critical;
        std::vector<Aim> others;
        for (const Ref<DamageZone>& zone : MakeupOf(_target).zones.All()) {
            if (!zone->IsUnarmored()) continue;
            const Ref<Collider> collider = zone->GetObject()->Get<Collider>();
            if (!collider || !collider->IsEnabled()) continue;
            // Its middle, or else the part of it that faces the gun.
            const Bounds bounds = collider->GetBounds();
            const Vector3 facing = Lerp(bounds.ClosestPoint(from), bounds.center, FacingInset);
            const float radius = std::min({bounds.size.x, bounds.size.y, bounds.size.z}) / 2;
            for (const Vector3& spot : {bounds.center, facing}) {
                const auto hit =
                    Physics::Raycast({from, Normalized(spot - from)}, Distance(from, spot) + 1, AIMING_LAYERS);
                if (!hit || hit->collider != collider) continue;
                (zone.As<DamageZoneCrit>() ? critical : others).push_back({spot, radius});
                break;
            }
        }
        critical.insert(critical.end(), others.begin(), others.end());
        // Shells that bounce off its armour, as the floating words tell, are wasted on the rest of it.
        const auto unit = _target.As<Unit>();
        const bool pierces = !unit || _gun->FireBehaviour()->Damage().TotalPenetration() >= unit->FullArmor();
        if (pierces || critical.empty()) critical.push_back({CentreOf(_target), RadiusOfTarget()});
        return critical;
    }

    /// Where the line of sight should meet the world for the shell to strike the target: its weak spot or its
    /// middle while it stands, or the ground that it will have reached when a moving one is led.
    Aim ChooseAim() {
        const Vector3 velocity = VelocityOf(_target);
        const Vector3 centre = CentreOf(_target);
        if (Length(velocity) < Moving) {
            const std::vector<Aim> spots = SpotsToTry();
            return spots[_fruitlessShots % spots.size()];
        }

        Vector3 ahead = centre;
        for (int round = 0; round < 3; ++round) {
            ahead = centre + velocity * FlightTime(Distance(Muzzle(), ahead));
        }
        // The shell comes down on the ground that the line of sight meets: that ground lies as far beyond the target
        // as brings the arc through the target's middle, as the drawn arc shows.
        const Vector3 flat = Vector3(ahead.x, 0, ahead.z) - Vector3(Muzzle().x, 0, Muzzle().z);
        const Vector3 onward = Length(flat) > 0 ? Normalized(flat) : Vector3(0, 0, 1);
        std::optional<Vector3> ground;
        for (float beyond = 0; beyond <= MostBeyond; beyond += BeyondStep) {
            ground = GroundBelow(ahead + onward * beyond);
            if (!ground || ArcHeightAbove(*ground, ahead) >= ahead.y) break;
        }
        return {ground.value_or(ahead), RadiusOfTarget()};
    }

    /// The height at which a shell fired at `spot` passes above or below `through`, m.
    float ArcHeightAbove(Vector3 spot, Vector3 through) const {
        const Vector3 from = Muzzle();
        const float speed = _gun->FireBehaviour()->Speed();
        const float gravity = Length(Physics::Gravity());
        const Vector3 sight = spot - from;
        const float reach = Length(Vector3(sight.x, 0, sight.z));
        const float sine = Length(sight) * gravity / (speed * speed);
        const float pitch = std::atan2(sight.y, reach) + (sine < 1 ? std::asin(sine) / 2 : 0);
        const float across = Length(Vector3(through.x - from.x, 0, through.z - from.z));
        const float time = across / (speed * std::cos(pitch));
        return from.y + speed * std::sin(pitch) * time - gravity * time * time / 2;
    }

    /// `lean` is of a full push, each axis -1 to 1.
    void Push(const Rect& stick, Vector2 lean) {
        const Vector2 centre = stick.Center();
        lean = Vector2(std::clamp(lean.x, -1.0f, 1.0f), std::clamp(lean.y, -1.0f, 1.0f));
        // Past the stick's dead middle, however small the error.
        if (const float length = Length(lean); length > 0 && length < LeastLean) lean *= LeastLean / length;
        const Vector2 point = centre + lean * (stick.width / 2 * StickReach);
        if (!std::exchange(_holding, true)) {
            Press(centre);
        }
        Move(point);
    }

    bool _holdFire = false;
    Sought<PvpController> _matches;
    Sought<Target> _boards;
    Sought<GlidingBombController> _bombRuns;
    std::map<Ref<BaseUnit>, Makeup> _makeups;
    std::optional<Visibility::Snapshot> _screen;
    int _screenFrame = 0;
    Ref<CannonController> _gun;
    Ref<BaseUnit> _target;
    Ref<BaseUnit> _lastShotAt;
    int _hpAtLastShot = 0;
    int _fruitlessShots = 0;
    std::map<Ref<BaseUnit>, Sighting> _sightings;
    Ref<BaseUnit> _aimedAt;
    Vector2 _lastWanted;
    int _aimFrame = 0;
    std::string _outcome;
    std::string _reason;
    int _start = 0;
    bool _holding = false;
    Ref<PvpController> _match;
    bool _matchBegan = false;
    bool _matchOver = false;
    float _matchStart = 0;  ///< s, scaled clock
    float _matchEnd = 0;
    int _place = 0;
    int _sides = 0;
    int _points = 0;
    int _hits = 0;
    int _kills = 0;
    bool _switched = false;
    Ref<PlayerUnit> _switchedUnit;
};

/// `gunner [S] [idle]`: idle, it only dismisses windows, as a player who never fires.
void PlayAsGunner(const Arguments& args) {
    const bool idle = args.Count() > 0 && !args.IsNumber(args.Count() - 1) && args.Text(args.Count() - 1) == "idle";
    const double seconds = args.Count() > 0 && args.IsNumber(0) ? args.Number(0) : 300;
    Gunner gunner(idle);
    const int lastFrame = Time::Frame() + static_cast<int>(seconds / FrameSeconds);
    if (!RunUntil([&] { return gunner.IsBattle(); }, seconds)) throw Failure("there is no battle");
    bool over = false;
    while (!over && Time::Frame() < lastFrame) over = gunner.Step();
    gunner.LetGo();
    if (!over) throw Failure(fmt::format("the mission has not ended after {} s: {}", seconds, gunner.Report()));
    fmt::print("{}\n", gunner.Report());
}

DRIVER_COMMAND("gunner", "[S] [idle]", PlayAsGunner);

}  // namespace
}  // namespace Driver
