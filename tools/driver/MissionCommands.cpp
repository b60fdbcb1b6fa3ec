#include <array>

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/units/Unit.h"
#include "driver/Driver.h"
#include "driver/Hand.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/content/Enum.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/mission/State_Mission.h"
#include "game/profile/Player.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/Mission.h"
#include "screens/mission/UIMissionResult.h"
#include "screens/widgets/covers/UICover.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

// Missions entered directly, and played as a player would.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

constexpr double StartPatience = 60;  ///< s for the game to start, or a mission to load

/// Raises each part of the current gun that falls short of the mission's recommendation, a level at a time.
void UpgradeToRecommendation(const MissionKey& key) {
    constexpr CannonType type = CannonType::Artillery;
    constexpr int MostRounds = 100;
    Player& player = *Player::Instance();
    const int id = player.GetCurrentCannonID(type);
    const auto level = [&](UpgradeType part) { return player.GetUpgradeLevel(type, id, part); };
    for (int round = 0; round < MostRounds; ++round) {
        const UpgradeDataList upgrades = UpgradeHelper::GetAllCannonUpgrades(type, id, level, false);
        bool raised = false;
        for (const auto& [part, pass] :
             GradeRecommendationHelper::GetUpgradeRocommendationPassType(type, id, upgrades, {}, key)) {
            const bool short_ =
                HasFlag(pass, RecommendationPassType::Warning) || HasFlag(pass, RecommendationPassType::Blocked);
            if (!short_ || level(part) >= UpgradeHelper::MaxUpgradeLevel(type, id, part)) continue;
            player.SetUpgradeLevel(type, id, part, level(part) + 1);
            raised = true;
        }
        if (!raised) return;
    }
}

bool IsBattleOn(const std::shared_ptr<State_Mission>& state) {
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>();
    return GameManager::CurrentState<State_Mission>() == state && state->Cannon() && !cover->IsActive();
}

void EnterMission(const Arguments& args) {
    const auto mode = ParseEnum<MissionMode>(args.Text(1));
    if (!mode) throw Failure("there is no mission mode " + args.Text(1));
    const MissionKey key(static_cast<int>(args.Number(0)), *mode, static_cast<int>(args.Number(2)));

    // The start-up's own first state comes once the services are up; the mission is entered after it.
    const auto started = [] {
        const auto manager = GameManager::Instance();
        return manager && manager->GameState() && manager->GameState()->CurrentState();
    };
    if (!RunUntil(started, StartPatience)) {
        throw Failure("the game has not started");
    }
    UpgradeToRecommendation(key);
    const auto state = std::make_shared<State_Mission>(key, /*enableCampaignProgress=*/true, /*isRestart=*/false);
    GameManager::SetGameState(state);
    if (!RunUntil([&] { return IsBattleOn(state); }, StartPatience)) throw Failure("the mission has not begun");
}

DRIVER_COMMAND("mission", "CAMPAIGN MODE ID", EnterMission);

// The gunner plays as a player does: it looks at the units, and works the stick and the fire button.

constexpr float AimTolerance = 0.25f;  ///< degrees off the target at which it fires
constexpr float FullStickError = 4;    ///< degrees off at which the stick is pushed all the way
constexpr float StickReach = 0.9f;     ///< of the stick's half width

/// Where the first visible control at the end of that path can be tapped, if it can.
std::optional<Vector2> TapPointOf(const std::string& path) {
    for (const Ref<SceneObject>& target : FindOnScreen(path)) {
        if (const std::optional<Vector2> point = Visibility::TapPoint(target)) return point;
    }
    return std::nullopt;
}

/// The buttons of the windows that stand between a player and the battle: what a player keen to fight taps in each.
constexpr std::array WindowButtons = {"intro-slides/Next", "intro/Panel/Buttons/Start", "unit-card/Panel/Buttons/Close",
                                      "defeat-restart/Panel/Buttons/GiveUp"};

/// The nearest enemy that is still fighting.
Ref<Unit> ChooseTarget(const Vector3& gun) {
    Ref<Unit> nearest;
    for (const Ref<Unit>& unit : *Unit::List) {
        if (!unit || !unit->IsAlive() || !unit->IsActive() || unit->GetTeam().id == Team::PlayerId) continue;
        const auto distance = [&gun](const Ref<Unit>& other) {
            return Distance(other->GetTransform()->Position(), gun);
        };
        if (!nearest || distance(unit) < distance(nearest)) nearest = unit;
    }
    return nearest;
}

class Gunner : public Receiver {
public:
    Gunner() {
        Mission::OnMissionComplete->Subscribe(this,
                                              [this](const Ref<Mission>&, const Ref<Condition>&) { _won = true; });
    }

    /// True once the result is on screen.
    bool Step() {
        if (ResultIsShown()) return true;
        if (DismissWindow()) return false;
        const auto state = GameManager::CurrentState<State_Mission>();
        const auto gun = state ? state->Cannon().As<CannonController>() : nullptr;
        const auto stick = FindOnScreen("CannonHUD/Stick");
        const Ref<Unit> target = gun ? ChooseTarget(gun->GetTransform()->Position()) : nullptr;
        if (!gun || stick.empty() || !target) {
            LetGo();
            RunFrames();
            return false;
        }
        const Ref<CannonRotation> rotation = gun->RotationBehaviour();
        const Vector2 wanted = rotation->AnglesTo(target->TargetPoint()->Position());
        const Vector2 error(wanted.y - rotation->Traverse(), wanted.x - rotation->Elevation());
        if (std::abs(error.x) < AimTolerance && std::abs(error.y) < AimTolerance) {
            LetGo();
            if (const auto fire = TapPointOf("CannonHUD/Fire"); fire && !gun->FireBehaviour()->IsCooldown()) {
                Tap(*fire);
                return false;
            }
            RunFrames();
            return false;
        }
        Push(RectTransform::Of(stick.front())->ScreenRect(), error);
        return false;
    }

    bool Won() const { return _won; }

    /// A mission of the player's is being fought, and no result is shown.
    static bool IsBattle() {
        const auto state = GameManager::CurrentState<State_Mission>();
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

    static bool ResultIsShown() {
        const auto result = UIManager::MainLayer()->GetElement<UIMissionResult>();
        return result && result->IsActive();
    }

    void Push(const Rect& stick, Vector2 error) {
        const Vector2 centre = stick.Center();
        const Vector2 lean = Vector2(std::clamp(error.x / FullStickError, -1.0f, 1.0f),
                                     std::clamp(error.y / FullStickError, -1.0f, 1.0f));
        const Vector2 point = centre + lean * (stick.width / 2 * StickReach);
        if (!std::exchange(_holding, true)) {
            Press(centre);
        }
        Move(point);
    }

    bool _won = false;
    bool _holding = false;
};

void PlayAsGunner(const Arguments& args) {
    const double seconds = args.Number(0, 300);
    Gunner gunner;
    const int lastFrame = Time::Frame() + static_cast<int>(seconds / FrameSeconds);
    if (!RunUntil(Gunner::IsBattle, seconds)) throw Failure("there is no battle");
    bool over = false;
    while (!over && Time::Frame() < lastFrame) over = gunner.Step();
    gunner.LetGo();
    if (!over) throw Failure(fmt::format("the mission has not ended after {} s", seconds));
    fmt::print("{}\n", gunner.Won() ? "won" : "lost");
}

DRIVER_COMMAND("gunner", "[S]", PlayAsGunner);

}  // namespace
}  // namespace Driver
