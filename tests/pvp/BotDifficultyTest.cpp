/*
 * Checks what of a bot's difficulty is written to JSON and what reading it back leaves alone.
 */
#include <gtest/gtest.h>

#include "pvp/bots/BotDifficultySettings.h"

namespace GameCore {
namespace {

using Engine::JSONObject;

TEST(BotDifficulty, OnlyTheMissChanceTravelsInJsonAndTheWeightsStayTheDefaults) {
    BotTargetSelectionSettings weights;
    // Set apart from its default of 15, so the 15 read back below shows that the weight did not
    // travel.
    weights.ClosestEnemyWeight = 0;
    const BotDifficultySettings authored(4, 0.35f, weights);
    EXPECT_EQ(authored.ToJson().ToString(), R"({"missChance":0.35})");

    const BotDifficultySettings read(*JSONObject::Parse(authored.ToJson().ToString()));
    EXPECT_EQ(read.MissChance, 0.35f);
    EXPECT_EQ(read.BotLevel, 1);
    EXPECT_EQ(read.TargetSelectionSettings.ClosestEnemyWeight, 15);
    EXPECT_EQ(read.TargetSelectionSettings.PlayerCannonWeight, 1);

    BotDifficultySettings kept(2, 0.5f, weights);
    // An absent miss chance keeps its value, and a level in the text is ignored.
    kept.FromJson(*JSONObject::Parse(R"({"level":7})"));
    EXPECT_EQ(kept.MissChance, 0.5f);
    EXPECT_EQ(kept.BotLevel, 2);
}

}  // namespace
}  // namespace GameCore
