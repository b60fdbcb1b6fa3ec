/*
 * Shows and hides a banner through the ads manager and checks that the frame behind it follows,
 * keeps its width in step, and leaves no subscription when destroyed.
 */
#include "screens/widgets/windows/UIAdsBackground.h"

#include "engine/canvas/Visibility.h"
#include "services/analytics/ads/AdsManager.h"
#include "services/analytics/ads/AppLovinController.h"
#include "support/Screens.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;
using namespace Template::Ads;

namespace {

using AdsBackground = Testing::ScreensTest;

TEST_F(AdsBackground, FollowsTheBannerForAsLongAsItLives) {
    const auto ads =
        world.Place("{use: managers/ads, AppLovinController: {useBannerAds: true, AutoInitializeOnStart: true}}")
            ->Get<AdsManager>();
    ads->Initialize(ads->Get<AppLovinController>(), nullptr, [] { return true; });
    const auto frame = world.Place("use: ui/ads-background", UIManager::SceneLayer()->GetTransform());
    frame->Get<UIAdsBackground>()->Init();
    Settle();

    ads->TryShowBanner();
    EXPECT_TRUE(Visibility::IsShown(frame));
    EXPECT_NEAR(RectTransform::Of(frame)->ScreenRect().width, ads->BannerRect().width + 28, 0.1f);
    // A banner of zero width would also satisfy the width check above, with a frame of just 28, so
    // the banner must have a real size.
    EXPECT_GT(ads->BannerRect().width, 0);
    ads->HideBanner();
    EXPECT_FALSE(Visibility::IsShown(frame));

    // The manager outlives the frame, so a subscription left behind would have the next banner
    // change call into a destroyed object.
    DestroyNow(frame);
    EXPECT_FALSE(ads->OnBannerStateChanged.HasSubscribers());
}

}  // namespace
