/*
 * Checks when the PvP mode is open and which template a bot's gun is made from. Each test places a
 * collection with only the fields it is about, sets campaign progress where needed, and reads the
 * status together with the lock message, which must be present just when the mode is locked.
 */
#include "game/campaign/ProgressionController.h"
#include "pvp/configs/PvpCollection.h"
#include "support/Rules.h"
#include "toolkit/text/Loc.h"

namespace GameCore {
namespace {

using namespace Engine;
using Status = CampaignManager::MissionModeAvailabilityStatus;

class PvpCollectionTest : public Testing::RulesTest {
protected:
    // The caller's fields are added after the three configs that every collection here gets, in
    // the scene text's own syntax.
    Ref<PvpCollection> Place(std::string_view fields) {
        return world
            .Place(fmt::format("{{name: Pvp, PvpCollection: {{pvpRewardConfig: pvp/PvpRewardConfig, pvpPlayerNames: "
                               "pvp/PvpPlayerNamesConfig, botPowerConfig: pvp/PvpBotPowerConfig, {}}}}}",
                               fields))
            ->Get<PvpCollection>();
    }
};

TEST_F(PvpCollectionTest, TheModeOpensWhenEveryRequirementIsMetInTheFirstCampaign) {
    const auto collection =
        Place("progressionRequirementsToUnlockPvp: [{Mode: Main, Count: 10}, {Mode: Spec_Ops, Count: 3}]");
    const auto progression = ProgressionController::Instance();
    // Main has 12 of 10 and is met, Spec_Ops has 2 of 3 and is not, so the message must name
    // Spec_Ops with its full count of 3, not the one mission left.
    progression->SetMissionProgression(MissionMode::Main, 1, 12);
    progression->SetMissionProgression(MissionMode::Spec_Ops, 1, 2);
    EXPECT_EQ(collection->CheckMissionModeAvailable(), Status::LockedByProgression);
    EXPECT_EQ(collection->GetMissionModeLockMessageLocalized(),
              ProgressionController::GetMissionsLockLocalisedString(MissionMode::Spec_Ops, 3));

    progression->SetMissionProgression(MissionMode::Spec_Ops, 2, 5);  // another campaign does not count
    EXPECT_EQ(collection->CheckMissionModeAvailable(), Status::LockedByProgression);
    progression->SetMissionProgression(MissionMode::Spec_Ops, 1, 3);
    EXPECT_EQ(collection->CheckMissionModeAvailable(), Status::Available);
    EXPECT_EQ(collection->GetMissionModeLockMessageLocalized(), std::nullopt);
}

TEST_F(PvpCollectionTest, WithoutRequirementsTheModeIsOpen) {
    // The field given has no bearing on the lock; the list of requirements is simply left out.
    const auto collection = Place("playerSearchTimeMaxSec: 7");
    EXPECT_EQ(collection->CheckMissionModeAvailable(), Status::Available);
    EXPECT_EQ(collection->GetMissionModeLockMessageLocalized(), std::nullopt);
}

TEST_F(PvpCollectionTest, AnUnknownGunFallsBackToTheGreatestIdWithAnError) {
    // The greatest id, 7, stands in the middle on purpose of the check: taking the first or the
    // last entry as the fallback would give another unit.
    const auto collection = Place(
        "botCannonTemplateReferences: {templates: [{Key: 3, Value: templates/units/lorry}, {Key: 7, Value: "
        "templates/units/light-tank}, {Key: 5, Value: templates/units/motorcycle}]}");
    const PvpBotCannonTemplateReferences& references = collection->BotCannonTemplateReferences();
    EXPECT_EQ(references.GetCannonTemplateReference(5)->Name(), "motorcycle");
    EXPECT_EQ(world.Logged("No bot cannon template"), 0);

    // The error must be allowed before the call that logs it.
    world.AllowError("No bot cannon template for cannon id 4");
    EXPECT_EQ(references.GetCannonTemplateReference(4)->Name(), "light-tank");
    EXPECT_EQ(world.Logged("No bot cannon template for cannon id 4; the one of cannon id 7 is used instead"), 1);
}

}  // namespace
}  // namespace GameCore
