/*
 * Checks the header's counters, title, crown and pop-up by changing the game's state and reading
 * back what the labels show. The fixture puts the header alone in the main layer; a test then
 * alters the wallet, the clock, the language or the screen size, runs the test world for a
 * measured time and compares the result. The waits are part of the checks: a comparison with no
 * run before it demands an immediate redraw, while one after a run allows for a count-up or a
 * timer. Player, Time, Loc and Screen are reached statically, so a change made early in a test
 * still holds for its later steps.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "game/configs/EconomyConfigs.h"
#include "game/profile/Player.h"
#include "meta/energy/EnergyManager.h"
#include "meta/premium/SubscriptionController.h"
#include "screens/energy/UIEnergyBuy.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/UILobby.h"
#include "support/Screens.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class Header : public Testing::ScreensTest {
protected:
    Header() {
        world.Place("{use: managers/time}");
        world.Place("{use: managers/energy}");
        // SetState replaces what the layer showed, so the header stands alone when it is fetched.
        // Settle then lets its opening finish, and the tests start from a header at rest.
        UIManager::MainLayer()->SetState({UIKey<UIHeader>()});
        header = UIManager::MainLayer()->GetElement<UIHeader>();
        header->Set("", nullptr);
        Settle();
    }

    // What the counter displays now, which may trail Held while a gain counts up or a reward is
    // held back from the view.
    int64_t Shown(ResourceType type) { return header->GetHeaderItem(type)->Value(); }
    static int64_t Held(ResourceType type) { return Player::Resources().Amount(type); }

    Ref<UIHeader> header;
};

TEST_F(Header, GainsOfTwoOrMoreCountUpInRealTimeAndTheRestShowAtOnce) {
    // At time scale 0 anything driven by scaled time stands still, so the climb seen below can
    // come only from real time.
    Time::SetScale(0);
    Player::Resources().Add(Resource(ResourceType::SoftCurrency, 1));
    EXPECT_EQ(Shown(ResourceType::SoftCurrency), Held(ResourceType::SoftCurrency));

    const int64_t before = Held(ResourceType::SoftCurrency);
    Player::Resources().Add(Resource(ResourceType::SoftCurrency, 600));
    // The gain of 600 is caught on its way after 0.25 s and has landed by 0.55 s, so the climb
    // lasts longer than the first and no longer than the second.
    world.Run(0.25f);
    EXPECT_GT(Shown(ResourceType::SoftCurrency), before);
    EXPECT_LT(Shown(ResourceType::SoftCurrency), before + 600);
    world.Run(0.3f);
    EXPECT_EQ(Shown(ResourceType::SoftCurrency), before + 600);

    // A loss is not animated: 600 gained less 100 spent reads before + 500 with no frame in
    // between.
    Player::Resources().Subtract(Resource(ResourceType::SoftCurrency, 100));
    EXPECT_EQ(Shown(ResourceType::SoftCurrency), before + 500);
}

TEST_F(Header, AReducedViewCountsFromWhereItIsToTheWallet) {
    const ResourcePack reward{Resource(ResourceType::HardCurrency, 40)};
    Player::Resources().Merge(reward);
    // The wallet already holds the 40, and only the view gives them back. The next gain of 10 then
    // has to bring the counter up by 50, the 40 held back and the 10 new, because it climbs to the
    // wallet's total and not by the size of the gain.
    header->SubtractItemPackFromView(reward);
    EXPECT_EQ(Shown(ResourceType::HardCurrency), Held(ResourceType::HardCurrency) - 40);
    Player::Resources().Add(Resource(ResourceType::HardCurrency, 10));
    world.Run(0.6f);
    EXPECT_EQ(Shown(ResourceType::HardCurrency), Held(ResourceType::HardCurrency));
}

TEST_F(Header, TheCrownCountsDownABoughtSubscriptionAsItDoesPremiumTime) {
    const auto crown = [&] { return header->GetTransform()->Find("Items/Premium/Time")->Get<Label>()->PlainText(); };
    EXPECT_EQ(crown(), "0 d");
    // The gift's premium day.
    Player::Instance()->AddPremiumTime(TimeSpan::FromHours(5));
    world.RunFrames();
    EXPECT_EQ(crown().substr(0, 2), "5h") << crown();

    // A week bought shows at once, and outlasts the day.
    const auto subscription = world.Make<SubscriptionController>();
    subscription->OnPurchaseEnableSubscription("premium.week");
    world.RunFrames();
    EXPECT_EQ(crown().substr(0, 2), "6d") << crown();
    // Moving 6.5 days on leaves just under half a day of the week, hence 11h. A further day passes
    // the week's end and brings back the text for no premium time.
    world.MoveClock(6.5 * 86400);
    world.Run(1.5f);
    EXPECT_EQ(crown().substr(0, 3), "11h") << crown();
    world.MoveClock(86400);
    world.Run(1.5f);
    EXPECT_EQ(crown(), "0 d");
}

TEST_F(Header, SilverShortensFromTenThousand) {
    const auto silver = header->GetHeaderItem(ResourceType::SoftCurrency);
    const auto text = [&] { return silver->GetTransform()->Find("Amount")->Get<Label>()->Text(); };
    // The value goes to the counter itself and not through the wallet, so the text on both sides
    // of the limit shows at once: 9999 in full, 10000 as 10.0K.
    silver->SetValue(9999);
    EXPECT_EQ(text(), "9999");
    silver->SetValue(10000);
    EXPECT_EQ(text(), "10.0K");
}

TEST_F(Header, TheExperienceCounterLevelsThePlayerUpAndShowsTheNewLevel) {
    const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(Player::Level() + 1);
    ASSERT_NE(next, nullptr);
    const int level = Player::Level();
    // The wallet is set to exactly the next level's ExpNeeded, which is enough: the limit is
    // inclusive. The test does not ask the player to check its level, so the rise has to come
    // while the counter runs.
    Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded);
    world.Run(0.6f);
    EXPECT_EQ(Player::Level(), level + 1);
    const auto experience = header->GetHeaderItem(ResourceType::PlayerEXP);
    EXPECT_EQ(experience->GetTransform()->Find("Level")->Get<Label>()->Text(), fmt::format("{} LVL", level + 1));
}

// Experience is a running total, and ExpNeeded is the total at which a level begins. With levels
// that begin at 100, 300 and 600, for example, the test starts at 130, ends at 610 and holds back
// 480, so the header has to read 30/200 at the first level; set to 305, it reads 5/300 at the
// second.
TEST_F(Header, ARewardOfTwoLevelsStillFlyingInShowsTheLevelAndProgressItStartedFrom) {
    const auto levels = PlayerLevelsConfig::Instance();
    const int level = Player::Level();
    const LevelData* from = levels->GetLevelData(level);
    const LevelData* next = levels->GetLevelData(level + 1);
    const LevelData* over = levels->GetLevelData(level + 2);
    ASSERT_TRUE(from && next && over);
    auto& experience = Player::Resources().Get(ResourceType::PlayerEXP);
    const int64_t start = from->ExpNeeded + 30;
    experience.SetValue(start);
    world.Run(0.6f);
    ASSERT_EQ(Player::Level(), level);

    // A pack bought or won that carries the player two levels on, shown less itself until it has flown in.
    const ResourcePack reward{Resource(ResourceType::PlayerEXP, over->ExpNeeded + 10 - start)};
    experience.SetValue(over->ExpNeeded + 10);
    world.Run(0.6f);
    ASSERT_EQ(Player::Level(), level + 2);
    header->SubtractItemPackFromView(reward);
    const auto item = header->GetHeaderItem(ResourceType::PlayerEXP);
    const auto text = [&](const char* path) { return item->GetTransform()->Find(path)->Get<Label>()->Text(); };
    EXPECT_EQ(text("Level"), fmt::format("{} LVL", level));
    EXPECT_TRUE(text("Bar/Caption").starts_with(fmt::format("30/{} ", next->ExpNeeded - from->ExpNeeded)))
        << text("Bar/Caption");

    // Past the first of the two levels on the way in, the counter climbs the second one's bar.
    item->SetValue(next->ExpNeeded + 5);
    EXPECT_EQ(text("Level"), fmt::format("{} LVL", level + 1));
    EXPECT_TRUE(text("Bar/Caption").starts_with(fmt::format("5/{} ", over->ExpNeeded - next->ExpNeeded)))
        << text("Bar/Caption");
}

TEST_F(Header, AnEmptyEnergyCounterShowsTheNextUnitAndOffersMoreOnce) {
    const auto energy = header->GetHeaderItem(ResourceType::EnergyCurrency);
    const auto label = [&](const char* path) { return energy->GetTransform()->Find(path)->Get<Label>()->Text(); };
    energy->OnElementPressed();
    EXPECT_FALSE(UIManager::MainLayer()->GetElement<UIEnergyBuy>()->IsActive());

    Player::Resources().Get(ResourceType::EnergyCurrency).SetValue(0);
    world.RunFrames(2);
    EXPECT_EQ(label("Regen/Text"), "+1");
    EXPECT_TRUE(label("Amount").ends_with("<sprite=\"ClockIcon\" index=0>"));
    // States are compared by identity. The first press has to put a new one on top, and the second
    // has to leave that very one there, so repeated presses do not stack offers.
    const UIStatePtr below = UIManager::MainLayer()->GetTopState();
    energy->OnElementPressed();
    Settle();
    const UIStatePtr offer = UIManager::MainLayer()->GetTopState();
    EXPECT_NE(offer, below);
    energy->OnElementPressed();
    Settle();
    EXPECT_EQ(UIManager::MainLayer()->GetTopState(), offer);
}

TEST_F(Header, TheEnergyCapFollowsASubscriptionThatEndsWhileTheEnergyStaysTheSame) {
    const auto energy = header->GetHeaderItem(ResourceType::EnergyCurrency);
    const auto amount = [&] { return energy->GetTransform()->Find("Amount")->Get<Label>()->Text(); };
    const auto shows = [&](int cap) { return Text::Format("{0}/{1}", Held(ResourceType::EnergyCurrency), cap); };
    world.Make<SubscriptionController>()->OnPurchaseEnableSubscription("premium.week");
    world.Run(1.5f);
    const int premiumCap = EnergyManager::Instance()->MaxEnergy();
    EXPECT_EQ(amount(), shows(premiumCap));

    // Eight days outlast the week. The energy stays at the premium cap, above the lower cap that
    // now holds, so the wallet gives no change to redraw for: the counter has to notice the new
    // cap by itself.
    world.MoveClock(8 * 86400);
    world.Run(1.5f);
    const int cap = EnergyManager::Instance()->MaxEnergy();
    ASSERT_LT(cap, premiumCap);
    EXPECT_EQ(Held(ResourceType::EnergyCurrency), premiumCap);
    EXPECT_EQ(amount(), shows(cap));
}

TEST_F(Header, TheExperiencePopUpIsInFrontOfTheScreenBelowTheHeaderAndBehindAWindowOpenedAfter) {
    for (const char* manager : {"configs", "progression"}) world.Place(fmt::format("{{use: managers/{}}}", manager));
    UIManager::MainLayer()->SetState({UIKey<UIHeader>(), UIKey<UILobby>()});
    Settle();
    const auto item = header->GetHeaderItem(ResourceType::PlayerEXP);
    const auto info = item->GetTransform()->Find("Info");
    // The canvas found through a transform's parents decides what is drawn over what; a higher
    // order lies in front.
    const auto order = [](const Ref<Transform>& transform) {
        return transform->GetInParents<Canvas>()->SortingOrder();
    };
    touch.Tap(item);
    ASSERT_TRUE(info->GetObject()->IsActiveInHierarchy());
    // The hangar's name panel lies under the pop-up.
    EXPECT_GT(order(info), order(UIManager::MainLayer()->GetElement<UILobby>()->GetTransform()));

    UIManager::MainLayer()->AddState({UIKey<UIEnergyBuy>()});
    Settle();
    EXPECT_LT(order(info), order(UIManager::MainLayer()->GetElement<UIEnergyBuy>()->GetTransform()));
}

TEST_F(Header, TheExperiencePopUpHidesItselfAfterTheLastPressAndGoesWithTheHeader) {
    const auto item = header->GetHeaderItem(ResourceType::PlayerEXP);
    // IsActiveSelf reads the pop-up's own flag, which does not depend on whether the header around
    // it is shown.
    const auto shown = [info = item->GetTransform()->Find("Info")->GetObject()] { return info->IsActiveSelf(); };
    touch.Tap(item);
    // The presses come about 3 s apart. Six seconds after the first the pop-up still shows, and
    // 5.5 s after the second it is gone, so the delay runs from the last press and ends between 3
    // and 5.5 s after it.
    world.Run(3);
    touch.Tap(item);
    world.Run(3);
    EXPECT_TRUE(shown()) << "a second press restarts the delay";
    world.Run(2.5f);
    EXPECT_FALSE(shown());

    // Off to a battle while it shows, and back after longer than the delay: the hangar comes back without it.
    touch.Tap(item);
    ASSERT_TRUE(shown());
    UIManager::MainLayer()->SetState({UIKey<UIEnergyBuy>()});
    world.Run(6);
    UIManager::MainLayer()->SetState({UIKey<UIHeader>()});
    Settle();
    EXPECT_FALSE(shown());
}

}  // namespace

namespace {

TEST_F(Header, ALanguageChangeRedrawsATitleGivenByItsTermAndTheLevel) {
    const auto label = [&](std::string_view path) { return header->GetTransform()->Find(path)->Get<Label>()->Text(); };
    header->SetTitleTerm("UI/MainMenu");
    EXPECT_EQ(label("Strip/Title"), "Hangar");
    // No frame runs after the change of language, so the labels have to be redrawn within the
    // call: the term is looked up again, and so is the suffix behind the level.
    Loc::SetLanguage("Russian");
    EXPECT_EQ(label("Strip/Title"), "Ангар");
    EXPECT_EQ(label("Items/Experience/Level"), fmt::format("{} УР.", Player::Level()));

    // A title written out stays as it is.
    header->Set("Custom", nullptr);
    Loc::SetLanguage("English");
    EXPECT_EQ(label("Strip/Title"), "Custom");
}

TEST_F(Header, ATitleKeepsClearOfTheCountersAndTakesItsFullSizeFrom4To3On) {
    header->SetTitleTerm("UI/Hangar.Upgrade");
    const auto rect = [&](std::string_view path) {
        return header->GetTransform()->Find(path).As<RectTransform>()->ScreenRect();
    };
    const auto title = header->GetTransform()->Find("Strip/Title");
    for (const char* language : {"English", "Russian"}) {
        Loc::SetLanguage(language);
        // The sizes run from 4:3 to beyond 21:9 in both languages, so the longer wording meets the
        // narrowest layout as well.
        for (const Vector2& size :
             {Vector2(800, 600), Vector2(1024, 768), Vector2(1280, 720), Vector2(1920, 1080), Vector2(2560, 1080)}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", language, size.x, size.y));
            Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            Settle();
            EXPECT_GE(rect("Strip/Title").x, rect("Buttons").XMax());
            EXPECT_LE(rect("Strip/Title").XMax(), rect("Items/Premium").x);
            // A label narrower than its preferred width would have to shrink its text.
            EXPECT_GE(title.As<RectTransform>()->Size().x, title->Get<Label>()->PreferredWidth())
                << "the longest title is shrunk";
        }
    }
}

TEST_F(Header, TheTestersAddButtonsTouchNothingElseAndStayOnTheScreenFrom4To3To21To9) {
    const auto rect = [&](const std::string& path) {
        return header->GetTransform()->Find(path).As<RectTransform>()->ScreenRect();
    };
    const std::vector<std::string> counters{"Experience", "Energy", "Silver", "Gold"};
    for (const Vector2Int& size : {Vector2Int(1024, 768), Vector2Int(1280, 720), Vector2Int(1920, 1080),
                                   Vector2Int(2560, 1080), Vector2Int(1680, 720)}) {
        Screen::SetSize(size.x, size.y);
        Settle();
        // What a button may not touch: the other counters, the parts of its own, and the rest of the header.
        std::vector<std::string> others{"Strip/Title", "Buttons", "Items/Premium"};
        for (const std::string& counter : counters) {
            for (const char* part : {"Icon", "Amount", "Level", "Bar"}) {
                const std::string path = "Items/" + counter + "/" + part;
                // A part that a counter does not have finds nothing and is left out, so rect is
                // asked below only for paths that exist.
                if (header->GetTransform()->Find(path)) others.push_back(path);
            }
        }
        for (const std::string& counter : counters) {
            const std::string path = "Items/" + counter + "/Add";
            SCOPED_TRACE(fmt::format("{} at {}x{}", path, size.x, size.y));
            ASSERT_TRUE(header->GetTransform()->Find(path)->GetObject()->IsActiveInHierarchy());
            const Rect add = rect(path);
            EXPECT_GE(add.x, 0.0f);
            EXPECT_GE(add.y, 0.0f);
            EXPECT_LE(add.XMax(), static_cast<float>(size.x)) << "cut by the screen's edge";
            EXPECT_LE(add.YMax(), static_cast<float>(size.y));
            for (const std::string& other : others) EXPECT_FALSE(add.Overlaps(rect(other))) << "touches " << other;
            // The whole rectangles of the other counters are off limits too. The button's own
            // counter is skipped, because the button is its child and may lie inside it.
            for (const std::string& other : counters) {
                if (other != counter) EXPECT_FALSE(add.Overlaps(rect("Items/" + other))) << "touches " << other;
            }
        }
    }
}

}  // namespace
