/*
 * Checks the header's sound dropdown, in which two togglers open and close a strip that holds a
 * sound and a music switch. The fixture places the audio manager and the dropdown itself; the
 * tests tap toggles, wait for the strip to settle and compare visibility, toggle states and the
 * AudioManager's channels.
 */
#include <gtest/gtest.h>

#include "screens/header/UIHeaderSettings.h"
#include "screens/widgets/buttons/UIToggle.h"
#include "support/Screens.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class SoundDropdown : public Testing::ScreensTest {
protected:
    SoundDropdown() {
        world.Place("{use: managers/audio}");
        dropdown = world.Place("use: screens/header/sound-dropdown", UIManager::MainLayer()->GetTransform())
                       ->Get<UIHeaderSettings>();
        world.RunFrames();
    }

    Ref<UIToggle> Toggle(std::string_view path) const {
        return dropdown->GetTransform()->Find(path)->GetObject()->Get<UIToggle>();
    }
    bool Shows(std::string_view path) const { return Toggle(path)->GetObject()->IsActiveInHierarchy(); }

    Ref<UIHeaderSettings> dropdown;
};

TEST_F(SoundDropdown, EitherTogglerOpensAndClosesTheStripAndTheOtherFollows) {
    EXPECT_FALSE(Shows("Strip/Sound"));
    EXPECT_FALSE(Shows("Strip/Music"));

    // Both toggles take both roles. The one not tapped has to follow the other, or the next tap on
    // it would try to open the strip again instead of closing it.
    for (const auto& [opener, closer] : {std::pair{"Opener", "Arrow"}, std::pair{"Arrow", "Opener"}}) {
        SCOPED_TRACE(opener);
        touch.Tap(Toggle(opener));
        Settle();
        EXPECT_TRUE(Shows("Strip/Sound"));
        EXPECT_TRUE(Shows("Strip/Music"));
        EXPECT_TRUE(Toggle(closer)->State);

        touch.Tap(Toggle(closer));
        Settle();
        EXPECT_FALSE(Shows("Strip/Sound"));
        EXPECT_FALSE(Shows("Strip/Music"));
        EXPECT_FALSE(Toggle(opener)->State);
    }
}

TEST_F(SoundDropdown, ReopeningBeforeTheStripIsUpKeepsTheSwitches) {
    touch.Tap(Toggle("Opener"));
    Settle();
    touch.Tap(Toggle("Opener"));
    // Two frames leave the strip still on its way when it is tapped open again; the end of the
    // earlier close must not then hide the switches.
    world.RunFrames(2);
    touch.Tap(Toggle("Opener"));
    Settle();
    EXPECT_TRUE(Shows("Strip/Sound"));
}

TEST_F(SoundDropdown, TheSwitchesStartFromTheChannelsAndSetThem) {
    auto audio = AudioManager::Instance();
    audio->Music().SetIsEnabled(false);
    // Switching the object off and on makes the dropdown take up the channels again after the
    // change above.
    dropdown->GetObject()->SetActive(false);
    dropdown->GetObject()->SetActive(true);
    EXPECT_TRUE(Toggle("Strip/Sound")->State);
    EXPECT_FALSE(Toggle("Strip/Music")->State);

    touch.Tap(Toggle("Opener"));
    Settle();
    touch.Tap(Toggle("Strip/Sound"));
    // The one sound switch governs both the scene's and the interface's effects; music stays off
    // until its own switch is tapped.
    EXPECT_FALSE(audio->SceneSFX().IsEnabled());
    EXPECT_FALSE(audio->UISfx().IsEnabled());
    EXPECT_FALSE(audio->Music().IsEnabled());
    touch.Tap(Toggle("Strip/Music"));
    EXPECT_TRUE(audio->Music().IsEnabled());
    EXPECT_FALSE(audio->SceneSFX().IsEnabled());
}

TEST_F(SoundDropdown, ShowingItAgainStartsClosed) {
    touch.Tap(Toggle("Opener"));
    Settle();
    dropdown->GetObject()->SetActive(false);
    dropdown->GetObject()->SetActive(true);
    EXPECT_FALSE(Shows("Strip/Sound"));
    EXPECT_FALSE(Toggle("Opener")->State);
    EXPECT_FALSE(Toggle("Arrow")->State);
}

}  // namespace
