#include <gtest/gtest.h>

#include "battle/cannon/gun/CannonBase.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "screens/widgets/covers/UICover.h"
#include "support/World.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;

/// The whole game, started from its first scene with an empty profile.
struct Game {
    Game() {
        Scenes::LoadNow("Starter");
        EXPECT_TRUE(world.RunUntil([this] { return IsBattleOn(); }, 60)) << "the first mission has not begun";
    }

    bool IsBattleOn() const {
        const auto state = GameManager::CurrentState<State_Mission>();
        return state && state->Cannon() && !UIManager::CoverLayer()->GetElement<UICoverMain>()->IsActive();
    }

    void Enter(std::shared_ptr<DunmarTools::SMRoutineState> state) {
        GameManager::SetGameState(std::move(state));
        world.RunFrames(2);
    }

    Testing::World world;
};

TEST(State_Mission, TenReplaysLeaveAsManyObjectsAsTheFirstGo) {
    Game game;
    const MissionKey first(1, MissionMode::Main, 1);
    game.Enter(std::make_shared<State_Mission>(first, true, true));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.world.Run(1);
    const int objects = Scenes::ObjectCount();

    for (int replay = 0; replay < 10; ++replay) {
        game.Enter(std::make_shared<State_Mission>(first, true, true));
        ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60)) << "replay " << replay;
    }
    game.world.Run(1);
    EXPECT_EQ(Scenes::ObjectCount(), objects);
}

TEST(State_Mission, QuittingPaysNothingAndLeavesTimeRunning) {
    Game game;
    const std::string wallet = Preferences::GetString("PlayerResources");
    Time::SetScale(0);
    GameManager::CurrentState<State_Mission>()->OnQuitPressed();
    ASSERT_TRUE(game.world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 60));
    game.world.Run(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Preferences::GetString("PlayerResources"), wallet);
}

}  // namespace
