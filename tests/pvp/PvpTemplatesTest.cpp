#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/records/CannonCollection.h"
#include "game/configs/CannonConfigs.h"
#include "support/World.h"

// What a match needs of the authored guns.

namespace GameCore {
namespace {

using namespace Engine;

TEST(PvpTemplates, EveryBattleGunCarriesItsViewWhereAMovedGunTakesItAlong) {
    Testing::World world;
    for (const CannonData& gun : CannonsConfig::Instance()->GetData(CannonType::Artillery)) {
        SCOPED_TRACE(gun.ID());
        const auto camera = CannonCollection::Get()
                                ->GetLODTemplate(CannonType::Artillery, gun.ID())
                                ->GetInChildren<CannonCamera>(Inactive::Include);
        ASSERT_TRUE(camera && camera->LookAtOrigin());
        EXPECT_TRUE(camera->LookAtOrigin()->Parent() && camera->LookAtOrigin()->Parent()->Parent());
    }
}

}  // namespace
}  // namespace GameCore
