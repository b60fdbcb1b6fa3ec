#pragma once

#include "game/campaign/MissionKey.h"
#include "support/World.h"

namespace Testing {

/// Lays the small tables of tests/support/balance/ over the game's, so that tuning changes no test. Call it first.
void FixBalance(World& world);

/// Starts the managers of the profile and the progression, as the game does, and runs their first frame.
void StartRules(World& world);

/// `World::Restart`, and then `StartRules`.
void RestartRules(World& world, double secondsLater = 0);

/// What a won mission does to the progress of the current campaign.
void Win(GameCore::MissionMode mode, int times = 1);

/// A fixture: the rules running on the fixed balance.
class RulesTest : public testing::Test {
protected:
    RulesTest();

    void Restart(double secondsLater = 0) { RestartRules(world, secondsLater); }
    /// Starts a subscription that lasts a day.
    static void Subscribe();

    World world;
};

}  // namespace Testing
