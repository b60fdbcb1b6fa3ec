/*
 * Puts the respawn countdown and the cannon transition on the main UI layer of a simulated world
 * and reads them back through transform paths. A test adds a state made by UIStateCollection,
 * advances frames or seconds, and compares label texts, the Buy button or the bar's fill with the
 * time that has passed. The static helpers look the screen up anew on each call, so a state has to
 * be on the layer before they are used.
 */
#include <gtest/gtest.h>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourcePack.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "pvp/screens/UIPvpRespawn.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "support/Screens.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class PvpOverlays : public Testing::ScreensTest {
protected:
    static ResourcePack Gold(int64_t amount) {
        ResourcePack pack;
        pack[ResourceType::HardCurrency].SetValue(amount);
        return pack;
    }

    static Ref<UIPvpRespawn> Respawn() { return UIManager::MainLayer()->GetElement<UIPvpRespawn>(); }
    static Ref<UICannonTransition> Transition() { return UIManager::MainLayer()->GetElement<UICannonTransition>(); }
    template <class T>
    static std::string TextOf(const Ref<T>& screen, const char* path) {
        // The type of screen depends on T, so without the template keyword the compiler would read
        // the < after Get as a comparison.
        return screen->GetTransform()->Find(path)->template Get<Label>()->Text();
    }
    static Ref<UICommonButton> BuyButton() { return Respawn()->GetTransform()->Find("Buy")->Get<UICommonButton>(); }

    /// The counter's texts once a second, from now on, for that many seconds.
    template <class T>
    std::vector<std::string> CountEachSecond(const Ref<T>& screen, int seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < seconds; ++i) {
            // Read before the second is run: the first entry is the text at the call, and the
            // clock ends one second past the last reading.
            shown.push_back(TextOf(screen, "Band/Seconds"));
            world.Run(1.0f);
        }
        return shown;
    }
};

TEST_F(PvpOverlays, TheRespawnCountsDownAndOffersItsPurchaseUntilTwoSecondsBeforeTheEnd) {
    Player::Resources()[ResourceType::HardCurrency].SetValue(5);
    int asked = 0;
    // The comma expression counts the request and then returns false, which refuses the purchase.
    UIManager::MainLayer()->AddState(UIStateCollection::UIPvpRespawn(10, Gold(10), [&] { return ++asked, false; }));
    world.RunFrames(2);
    EXPECT_EQ(TextOf(Respawn(), "Gold/Amount"), "5");
    EXPECT_TRUE(Shows("Return now"));
    ASSERT_TRUE(BuyButton()->GetObject()->IsActiveInHierarchy());
    EXPECT_TRUE(BuyButton()->Interactable());

    // Five gold do not buy it: the bubble says so, and the countdown goes on.
    touch.Tap(BuyButton()->GetObject()->GetTransform());
    world.RunFrames(2);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Shows("Not enough gold"));

    const std::vector<std::string> shown = CountEachSecond(Respawn(), 8);
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3"}));
    // The extra tenth leaves about 1.9 s of the 10, clearly under the two-second limit whichever
    // side of it the eighth second landed on.
    world.Run(0.1f);
    EXPECT_FALSE(BuyButton()->Interactable());
    EXPECT_FALSE(Shows("Not enough gold"));
    // Runs past the end, where the counter has to stay at 0 and not go negative.
    world.Run(3);
    EXPECT_EQ(TextOf(Respawn(), "Band/Seconds"), "0");
}

TEST_F(PvpOverlays, ABoughtRespawnStopsTheCounterAndAShortOneOffersNothing) {
    int asked = 0;
    UIManager::MainLayer()->AddState(UIStateCollection::UIPvpRespawn(8, Gold(10), [&] { return ++asked, true; }));
    world.Run(1.5f);
    touch.Tap(BuyButton()->GetObject()->GetTransform());
    world.Run(2);
    EXPECT_TRUE(Respawn()->IsRespawnPurchased());
    // The tap came with 6.5 s left, which is shown rounded up as 7. Had the counter gone on for
    // the two seconds since, it would read 5.
    EXPECT_EQ(TextOf(Respawn(), "Band/Seconds"), "7");
    // Calls the handler directly, so a button that no longer takes touches cannot hide a second
    // request.
    Respawn()->OnBuyRespawnPressed();
    EXPECT_EQ(asked, 1);
    UIManager::MainLayer()->CloseTopState();
    Settle();

    UIManager::MainLayer()->AddState(UIStateCollection::UIPvpRespawn(2, Gold(10), [] { return true; }));
    world.RunFrames(2);
    EXPECT_FALSE(BuyButton()->GetObject()->IsActiveInHierarchy());
}

TEST_F(PvpOverlays, TheTransitionEmptiesItsBarOverItsTime) {
    UIManager::MainLayer()->AddState(UIStateCollection::UICannonTransition(2));
    world.RunFrames(1);
    const auto bar = Transition()->GetTransform()->Find("Band/Bar/Fill")->Get<Image>();
    EXPECT_NEAR(bar->FillAmount(), 1, 0.05f);
    world.Run(1);
    // One of two seconds leaves half the bar; the tolerance absorbs the frame run before.
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.05f);
    world.Run(1.1f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0);
    EXPECT_EQ(TextOf(Transition(), "Band/Seconds"), "0");
}

TEST_F(PvpOverlays, TheCountdownStartsAtItsWholeSecondsWhateverTheClockReads) {
    // A clock reading at which the single-precision sum of it and 8 s lies a hair beyond 8 s.
    ASSERT_TRUE(world.RunUntil([] { return (Time::Now() + 8.0f) - Time::Now() > 8.0f; }, 120));
    UIManager::MainLayer()->AddState(UIStateCollection::UIPvpRespawn(8, Gold(10), [] { return false; }));
    // Rounding a remainder of slightly more than 8 s up would put a 9 first.
    EXPECT_EQ(CountEachSecond(Respawn(), 8), (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1"}));
}

}  // namespace
