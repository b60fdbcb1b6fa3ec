/*
 * Checks that two bot guns made from one template do not share stats: upgrading the second must
 * leave the first as it was. A side's gun is set up through the match context with its owner, the
 * player, its other opponents and its init data, as the helper lambda does.
 */
#include <gtest/gtest.h>

#include "battle/cannon/records/CannonConfig.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/weapons/BulletGuns.h"
#include "engine/content/Resources.h"
#include "game/configs/CannonConfigs.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/match/PvpWinController.h"
#include "pvp/world/PvpCannon.h"
#include "support/World.h"
#include "toolkit/timers/ToolsTimer.h"

namespace GameCore {
namespace {

using namespace Engine;

TEST(PvpBotGun, EachBotOfATemplateWorksOnStatsOfItsOwn) {
    Testing::World world;
    std::vector<Ref<PvpPlayer>> players;
    for (int i = 0; i < 3; ++i) players.push_back(SceneObject::Create(fmt::format("Side{}", i))->Add<PvpPlayer>());
    Template::Tools::Timer timer;
    PvpWinController win;
    const auto context = std::make_shared<PvpMatchContext>(players, players[0], win, timer);
    win.Set({}, context.get());

    const CannonData row = CannonsConfig::Instance()->GetData(CannonType::Artillery, 1);
    const auto botGun = [&](int side, int damageLevel) {
        const PvpPlayerInitData_Bot data("Bot", nullptr, row, {{UpgradeType::Damage, damageLevel}}, {}, 50, 10, 6, 3,
                                         BotDifficultySettings());
        const auto gun = Instantiate(Resources::Load<PvpCannon_Bot>("pvp/bot-gun"), players[side]->GetTransform());
        // With sides 1 and 2 as the bots, 3 - side is the other bot: 2 for side 1, and 1 for side
        // 2.
        gun->Set(context.get(), players[side], players[0], {players[3 - side]}, data);
        return gun;
    };
    const auto weak = botGun(1, 1);
    // Read before the second gun exists, so that the later comparison shows whether building it
    // changed the first.
    const int weakDamage = weak->Gun()->GetDamageData().BaseDamage();
    const auto strong = botGun(2, 8);

    EXPECT_GT(strong->Gun()->GetDamageData().BaseDamage(), weakDamage);
    EXPECT_EQ(weak->Gun()->GetDamageData().BaseDamage(), weakDamage);
    EXPECT_NE(weak->Config(), strong->Config());
    // Separate configs are not enough: the modifiers inside them must differ too, or the upgrade
    // of one gun could reach the other.
    EXPECT_NE(weak->Config()->damageData.DamageModifiers, strong->Config()->damageData.DamageModifiers);
    EXPECT_EQ(weak->Gun()->GetDamageData().DamageDealer, weak->GetUnit());
    EXPECT_FALSE(weak->Gun()->GetDamageData().IsPlayer);
}

}  // namespace
}  // namespace GameCore
