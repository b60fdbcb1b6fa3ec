/*
 * Checks authored content: it walks the artillery guns of the config and the rows of the bots'
 * sheet, and asserts that the templates carry the components and the nesting that a match relies
 * on. The World is created first in each test, before configs and collections are read.
 * SCOPED_TRACE adds the gun's id to a failure, since one loop covers many guns.
 */
#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/records/CannonCollection.h"
#include "battle/units/PlayerUnit.h"
#include "engine/canvas/graphics/Image.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/ColorCollection.h"
#include "pvp/bots/PvpCannonTargetDetector.h"
#include "pvp/configs/PvpBotPowerConfig.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/world/PvpCannon.h"
#include "support/World.h"
#include "toolkit/configs/ConfigsProvider.h"

// What a match needs of the authored guns.

namespace GameCore {
namespace {

using namespace Engine;

TEST(PvpTemplates, EveryBattleGunCarriesItsViewWhereAMovedGunTakesItAlong) {
    Testing::World world;
    for (const CannonData& gun : CannonsConfig::Instance()->GetData(CannonType::Artillery)) {
        SCOPED_TRACE(gun.ID());
        // Inactive objects are searched as well, so a camera that is switched off in the template
        // is still found.
        const auto camera = CannonCollection::Get()
                                ->GetLODTemplate(CannonType::Artillery, gun.ID())
                                ->GetInChildren<CannonCamera>(Inactive::Include);
        // Stops the test before the next line follows a null pointer.
        ASSERT_TRUE(camera && camera->LookAtOrigin());
        // Two levels above the look-at origin are required: it has to hang from an object that
        // itself has a parent, so it travels with the gun.
        EXPECT_TRUE(camera->LookAtOrigin()->Parent() && camera->LookAtOrigin()->Parent()->Parent());
    }
}

TEST(PvpTemplates, EveryBotGunOfTheSheetHasItsOwnTemplate) {
    Testing::World world;
    const auto collection = world.Place("{use: managers/pvp}")->GetInChildren<PvpCollection>();
    ASSERT_TRUE(collection);
    for (const BotsRowData& row : collection->BotPowerConfig()->Rows()) {
        SCOPED_TRACE(row.CannonId);
        const Ref<SceneObject> gun = collection->BotCannonTemplateReferences().GetCannonTemplateReference(row.CannonId);
        const auto bot = gun->Get<PvpCannon_Bot>();
        ASSERT_TRUE(bot);
        // Whose gun a hit came from is read off the unit's parent.
        const auto unit = gun->GetInChildren<PlayerUnit>(Inactive::Include);
        ASSERT_TRUE(unit);
        // The unit has to be a direct child. With a node in between, its parent would be that
        // node, and the hit would not lead to the gun.
        EXPECT_EQ(unit->GetTransform()->Parent(), gun->GetTransform());
        // Exactly one: a second detector is as much an error as a missing one.
        EXPECT_EQ(gun->GetAllInChildren<PvpCannonTargetDetector>(Inactive::Include).size(), 1u);
    }
}

TEST(PvpTemplates, EveryBotGunShowsAnEnemysHealthBar) {
    Testing::World world;
    world.Place("{use: managers/poolables}");
    const auto collection = world.Place("{use: managers/pvp}")->GetInChildren<PvpCollection>();
    const Color enemy =
        ConfigsProvider::GetConfig<ColorCollection>()->GetHealthBarColorPreset(HealthBarColorsType::Enemy)->main;
    for (const BotsRowData& row : collection->BotPowerConfig()->Rows()) {
        SCOPED_TRACE(row.CannonId);
        // The tests above look at the templates; the health bar is asked of a live copy.
        const auto gun =
            Instantiate(collection->BotCannonTemplateReferences().GetCannonTemplateReference(row.CannonId));
        const auto bar = gun->GetInChildren<PlayerUnit>(Inactive::Include)->GetHPBar();
        ASSERT_TRUE(bar);
        // Compared with the preset read from the config, so a new enemy colour there needs no
        // change here.
        EXPECT_EQ(bar->GetTransform()->Find("Holder/Front")->Get<Image>()->GetColor(), enemy);
    }
}

}  // namespace
}  // namespace GameCore
