/*
 * Switches the language through the settings window and through the controller directly, then
 * judges the outcome by the labels on screen and the current language. The fixture opens the
 * language window over an otherwise empty main layer, so one Escape leaves no state on top.
 */
#include "screens/settings/LanguageController.h"

#include "screens/settings/UILanguageSettings.h"
#include "support/Screens.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;
namespace LanguageController = Utils::LanguageController;

namespace {

class Languages : public Testing::ScreensTest {
protected:
    Languages() {
        UIManager::MainLayer()->AddState({UIKey<UILanguageSettings>()});
        Settle();
    }
};

TEST_F(Languages, ATapChangesLabelsAtOnceAndForGood) {
    touch.TapText("Русский");
    EXPECT_TRUE(Shows("Язык"));
    // Each language is listed under its own name, so this row stays untranslated.
    EXPECT_TRUE(Shows("English"));
    touch.Hit(Key::Escape);
    EXPECT_FALSE(UIManager::MainLayer()->GetTopState());

    // The restart shows that the choice was stored and not just held in memory.
    world.Restart();
    EXPECT_EQ(Loc::GetCurrentLanguage(), "Russian");
}

TEST_F(Languages, OneThatNeedsAFontPackIsRefused) {
    world.AllowError("Downloadable content is disabled");
    world.Start(LanguageController::SetFont(UIManager::MainLayer()->GetElement<UILanguageSettings>(), "Korean"));
    EXPECT_EQ(world.Logged("Downloadable content is disabled"), 1);
    EXPECT_EQ(Loc::GetCurrentLanguage(), "English");
}

TEST_F(Languages, AFailureGoesBackAndShowsAnErrorUntilItIsClosed) {
    touch.TapText("Русский");
    LanguageController::SetResultAsFailed();
    Settle();
    // The message is in English although Russian was tapped, which is the evidence that the
    // language went back.
    EXPECT_TRUE(Shows("could not be loaded"));
    EXPECT_TRUE(LanguageController::IsShowingError());

    touch.TapText("Close");
    EXPECT_FALSE(Shows("could not be loaded"));
    EXPECT_FALSE(LanguageController::IsShowingError());
}

}  // namespace
