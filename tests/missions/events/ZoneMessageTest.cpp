/*
 * Follows one chain from a unit entering a zone, through a timed wait, to a message on the screen.
 * The UI is set up first, then the zone, then the handler that names it, and the tank comes last
 * so that its entry is seen.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Visibility.h"
#include "engine/core/Time.h"
#include "game/flow/UIStateCollection.h"
#include "support/Range.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;

TEST(ShowMessage, ATankThatEntersAZoneIsAnnouncedTwoSecondsLaterAndThePauseHoldsTheWait) {
    Testing::Range range;
    range.Place("{use: managers/ui}");
    UIManager::MainLayer()->SetState(UIStateCollection::BattleStateBase());
    range.Place(
        "{name: Zone, position: [0, 0, 40], BoxCollider: {size: 20, trigger: true}, "
        "ZoneCollider: {checkType: Team, team: {id: 2}}}");
    range.Place(R"({GameEventHandler: {links: [{trigger: {kind: UnitEnterZoneTrigger, zone: /Zone, handleOnce: true},
        actions: [{kind: TimerAction, delay: 2}, {kind: ShowMessage, messageKey: Missions/C1.Main2.Reinforcements}]}]}})");
    range.Run(1);
    range.Place("units/light-tank", {.at = {0, 0, 40}});
    const auto shown = [] { return !Visibility::LabelsWith("Enemy armour is coming").empty(); };

    range.Run(1);
    Time::SetScale(0);
    // With the time scale at 0, these 5 s add nothing to the 2 s delay.
    range.Run(5);
    EXPECT_FALSE(shown()) << "the pause holds the wait";
    Time::SetScale(1);
    // The wait now stands at about 1.8 s, and the next run takes it to 2.2 s.
    range.Run(0.8f);
    EXPECT_FALSE(shown());
    range.Run(0.4f);
    EXPECT_TRUE(shown());
}

}  // namespace
