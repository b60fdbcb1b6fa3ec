/*
 * Checks the tutorial surfaces that hold the player up: the slides of the intro and the
 * information cards shown before a mission. The slides' fixture stops the time, opens the slides
 * on the main layer and counts their completion callback; the cards' fixture places a manager and
 * starts its show routine for a mission key. Both then tap labels by their text and read the time
 * scale and the preferences that remember what was shown.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/canvas/text/Label.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "missions/tutorial/InfoTutorial.h"
#include "missions/tutorial/UIFocusFader.h"
#include "missions/tutorial/UISlideIterator.h"
#include "screens/mission/UIUnitPresentation.h"
#include "support/Screens.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class IntroSlides : public Testing::ScreensTest {
protected:
    IntroSlides() {
        // The slides' delays have to run out although the game's time stands still.
        Time::SetScale(0);
        UIManager::MainLayer()->AddState({UIKey<UIFocusFader>(), UIKey<UISlideIterator>("IntroTutorial")});
        slides = UIManager::MainLayer()->GetElement<UISlideIterator>("IntroTutorial");
        slides->Set([this] { completed++; });
        Settle();
    }

    std::string Caption() const { return slides->GetTransform()->Find("Next/Caption")->Get<Label>()->Text(); }
    // The presence of the key is the report; its value is not looked at.
    static bool Reported(int step) { return Preferences::HasKey("tutorial_event_step_" + std::to_string(step)); }

    Ref<UISlideIterator> slides;
    int completed = 0;
};

TEST_F(IntroSlides, ThreeSlidesReportEachStepAndCloseOnlyAfterTheirDelay) {
    EXPECT_EQ(Caption(), "Next");
    world.Run(0.6f);
    touch.TapText("Next");
    // This tap comes at once after the one that turned the slide and must be ignored: the new
    // slide's own delay has only just begun, so the index stays at 1.
    touch.TapText("Next");
    EXPECT_EQ(slides->CurrentIndex(), 1);
    EXPECT_TRUE(Reported(30));
    EXPECT_FALSE(Reported(40));
    world.Run(0.6f);
    touch.TapText("Next");
    EXPECT_EQ(Caption(), "Got it");

    touch.TapText("Got it");
    // The last step is reported while the completion is still at 0, so the report does not wait
    // for the tap that closes the slides.
    EXPECT_TRUE(Reported(50));
    EXPECT_EQ(completed, 0);
    world.Run(0.6f);
    touch.TapText("Got it");
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(slides->IsActive());
}

// A player at a keyboard learns its keys where the slide shows the control they stand for, in either language.
TEST_F(IntroSlides, EachSlideNamesTheKeysOfItsControlAndFitsItsPanel) {
    struct Case {
        const char* slide;
        const char* english[2];
        const char* russian[2];
    };
    const Case cases[] = {
        {"Stick", {"arrow keys", "WASD"}, {"стрелки", "WASD"}},
        {"Zoom", {"Tab", "Tab"}, {"Tab", "Tab"}},
        {"Fire", {"Space", "hold"}, {"пробел", "удерживайте"}},
    };
    for (const char* language : {"English", "Russian"}) {
        // The slides are already open, so they need frames after the switch before their labels
        // are read in the new language.
        Loc::SetLanguage(language);
        world.RunFrames();
        for (const Case& shown : cases) {
            SCOPED_TRACE(fmt::format("{} in {}", shown.slide, language));
            const auto text = slides->GetTransform()->Find(fmt::format("{}/Text", shown.slide))->Get<Label>();
            // Comparing with a std::string compares the text; two plain char pointers would
            // compare addresses.
            for (const char* word : language == std::string("Russian") ? shown.russian : shown.english)
                EXPECT_NE(text->Text().find(word), std::string::npos) << text->Text();
            EXPECT_LE(text->PreferredHeight(), text->GetRectTransform()->Size().y) << "shrunk to fit: " << text->Text();
        }
    }
    // The language is set through a static call and not through the fixture, so it is put back for
    // what runs next.
    Loc::SetLanguage("English");
}

class InfoCards : public Testing::ScreensTest {
protected:
    // Must be called before Show, which uses the manager stored here. The text may name a
    // ready-made object or spell one out.
    void Place(std::string_view manager) {
        cards = world.Place(manager)->Get<InfoTutorialManager>();
        world.RunFrames();
    }

    // This starts the routine and returns; the card comes up while the test runs frames.
    void Show(MissionKey key) { world.Start(cards->ShowRoutine(key, nullptr)); }
    static Ref<UIUnitPresentation> Card() { return UIManager::MainLayer()->GetElement<UIUnitPresentation>(); }

    Ref<InfoTutorialManager> cards;
};

TEST_F(InfoCards, ThePenetrationCardIsDueFromItsMissionOnInItsModeOnly) {
    Place("{use: managers/info-tutorials}");
    const auto penetration = cards->GetTutorial("Penetration");
    ASSERT_NE(penetration, nullptr);
    EXPECT_FALSE(penetration->ShouldShow(MissionKey{1, MissionMode::Main, 3}));
    EXPECT_TRUE(penetration->ShouldShow(MissionKey{1, MissionMode::Main, 4}));
    // The campaign is compared before the number: mission 1 of campaign 2 comes after mission 4 of
    // campaign 1, although 1 is less than 4.
    EXPECT_TRUE(penetration->ShouldShow(MissionKey{2, MissionMode::Main, 1}));
    // By its order mission 9 of campaign 2 would be due, so the mode alone holds the card back.
    EXPECT_FALSE(penetration->ShouldShow(MissionKey{2, MissionMode::Spec_Ops, 9}));
    EXPECT_FALSE(penetration->ShouldShow(std::nullopt));
}

TEST_F(InfoCards, ADueCardStopsTheGameOnceAndNeverComesAgain) {
    Place("{use: managers/info-tutorials}");
    Show({1, MissionMode::Daily, 1});
    world.RunFrames();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(Shows("Practice range"));
    world.Run(1.2f);
    touch.TapText("Got it");
    Settle();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Preferences::HasKey("InfoTutorial Polygon"));

    // 0.5 is neither stopped nor normal speed, so finding it unchanged shows that a card already
    // seen neither stops the time nor sets it back to 1.
    Time::SetScale(0.5f);
    Show({1, MissionMode::Daily, 2});
    world.RunFrames(2);
    EXPECT_FALSE(Card()->IsActive());
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(InfoCards, TwoDueCardsFollowEachOtherWhileTheTimeStaysStopped) {
    // Both cards are set to follow mission 1 of campaign 1, so mission 2 makes both due at once,
    // and they must come in the order of the list.
    Place(R"({InfoTutorialManager: {infoTutorials: [
        {kind: InfoTutorial_Penetration, config: presentations/penetration, ShowAfterMission: {campaign: 1, id: 1}},
        {kind: InfoTutorial_Penetration, config: presentations/truck, ShowAfterMission: {campaign: 1, id: 1}}]}})");
    Show({1, MissionMode::Main, 2});
    world.Run(1.2f);
    EXPECT_TRUE(Shows("Armour"));
    touch.TapText("Got it");
    // Two frames rather than a full settle: this looks at the gap between the cards, where the
    // time must not start for a moment.
    world.RunFrames(2);
    EXPECT_EQ(Time::Scale(), 0);
    world.Run(1.2f);
    EXPECT_TRUE(Shows("Supply lorry"));
    touch.TapText("Got it");
    Settle();
    EXPECT_FALSE(Card()->IsActive());
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
