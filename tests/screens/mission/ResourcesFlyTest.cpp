/*
 * Flies reward particles from a placed rectangle to the header and checks when each one lands and
 * what the counters read afterwards. The fixture brings up the header and lets it settle before
 * placing the source, since the flights need live counters as targets. The wallet tests follow one
 * order: merge the reward into the player's resources, take the same pack off the header's view,
 * then run the flight, which has to bring the two back together.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/profile/Player.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/ResourcesFly.h"
#include "support/Screens.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class ResourcesFly : public Testing::ScreensTest {
protected:
    ResourcesFly() {
        UIManager::MainLayer()->SetState({UIKey<UIHeader>()});
        header = UIManager::MainLayer()->GetElement<UIHeader>();
        Settle();
        source = world.Place("{rect: {size: 10}}", UIManager::MainLayer()->GetTransform())->GetTransform();
    }

    Ref<UIHeader> header;
    Ref<Transform> source;
};

TEST_F(ResourcesFly, EachParticleArrivesOnceWhateverTheFrames) {
    Effects2D::ResourceParticlesSettings settings;
    settings.resourceType = ResourceType::HardCurrency;
    settings.particlesCount = 20;
    std::vector<float> arrivals;
    settings.dyingAction = [&](float progress) { arrivals.push_back(progress); };
    Effects2D::ResourceParticlesTo(100, 100, header->GetHeaderItem(ResourceType::HardCurrency)->Target(), settings);
    // One 50 ms frame is followed by two of 4 ms, so several arrivals can fall into one frame or
    // none. The cap of 400 frames ends the loop if particles get lost.
    for (int frame = 0; frame < 400 && arrivals.size() < 20; ++frame) world.App().RunFrame(frame % 3 ? 0.004f : 0.05f);
    // The extra half second gives a particle reported twice time to push the count past 20.
    world.Run(0.5f);
    ASSERT_EQ(arrivals.size(), 20u);
    // Progress counts the landed share: the first of 20 reports 1/20 = 0.05, the last 20/20 = 1.
    EXPECT_FLOAT_EQ(arrivals.front(), 0.05f);
    EXPECT_FLOAT_EQ(arrivals.back(), 1.0f);
}

TEST_F(ResourcesFly, TheCountersClimbToTheWalletWhileTheGameIsStopped) {
    // With the scale at zero, a flight that waited on scaled time would never end.
    Time::SetScale(0);
    const ResourcePack reward{Resource(ResourceType::SoftCurrency, 3), Resource(ResourceType::PlayerEXP, 30)};
    Player::Resources().Merge(reward);
    header->SubtractItemPackFromView(reward);
    // Taken after the subtraction, so it is the value the counter must hold until particles start
    // to land.
    const int64_t reduced = header->GetHeaderItem(ResourceType::SoftCurrency)->Value();

    auto flight = std::make_shared<Sq_ResourcesFly>(reward, source);
    world.Start(flight->Routine());
    world.Run(0.5f);
    EXPECT_TRUE(flight->IsRunning);
    EXPECT_EQ(header->GetHeaderItem(ResourceType::SoftCurrency)->Value(), reduced);
    world.Run(3);
    EXPECT_FALSE(flight->IsRunning);
    for (const Resource& resource : reward) {
        EXPECT_EQ(header->GetHeaderItem(resource.Key())->Value(), Player::Resources().Amount(resource.Key()));
    }
}

TEST_F(ResourcesFly, APurchaseDuringTheFlightStaysOnTheCounter) {
    const ResourcePack reward{Resource(ResourceType::SoftCurrency, 300)};
    Player::Resources().Merge(reward);
    header->SubtractItemPackFromView(reward);
    auto flight = std::make_shared<Sq_ResourcesFly>(reward, source);
    world.Start(flight->Routine());
    world.Run(0.3f);
    // 300 came in and 150 goes out in mid-flight. A counter that ended on a total fixed at
    // take-off would be 150 too high.
    Player::Resources().Subtract(Resource(ResourceType::SoftCurrency, 150));
    world.Run(3);
    EXPECT_FALSE(flight->IsRunning);
    EXPECT_EQ(header->GetHeaderItem(ResourceType::SoftCurrency)->Value(),
              Player::Resources().Amount(ResourceType::SoftCurrency));
}

}  // namespace
