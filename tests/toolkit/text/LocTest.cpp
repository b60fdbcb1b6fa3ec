/*
 * Follows translated text from the lookup of a term, through its parameters, to labels on a canvas
 * and numbers grouped in the current language. Several tests restart the world to tell a language
 * that was chosen, and is therefore kept, from one that was merely suggested by the system.
 */
#include "toolkit/text/Loc.h"

#include "engine/canvas/text/Label.h"
#include "engine/locale/Localization.h"
#include "support/Touch.h"

using namespace Engine;
using namespace Testing;

TEST(Loc, TranslatesTermsAndFillsTheirParameters) {
    World world;
    EXPECT_EQ(Loc::Get("Test/Buy"), "Buy");
    // An unknown term gives an empty text here, while Localized falls back to the term itself.
    EXPECT_EQ(Loc::Get("No/Such"), "");
    EXPECT_EQ(Loc::Localized("No/Such"), "No/Such");
    EXPECT_EQ(Localization::Translate("Test/Buy", "Russian"), "Купить");

    // The later "count" wins over the earlier one, and a value that is itself a term is
    // translated.
    EXPECT_EQ(Loc::Get("Test/Reward", {{"count", 1}, {"count", 2.5f}, {"what", "Test/Title"}}),
              "2.5 of Field workshop");
    // Filled-in text is not searched again, so a placeholder inside a value stays as it is.
    EXPECT_EQ(Loc::Get("Test/Reward", {{"count", "{what}"}, {"what", "x"}}), "{what} of x");
    EXPECT_EQ(Loc::Get("Test/Reward", {{"other", 1}}), "{count} of {what}");
}

TEST(Loc, ALanguageChangesLabelsAtOnceAndSurvivesARestart) {
    World world;
    const auto labels = PlaceCanvas(world, R"(
        - {name: Shown, rect: stretch, Label: {term: Test/Buy}, ContentSizeFitter: {width: true}}
        - {name: Hidden, active: false, rect: stretch, Label: {term: Test/Buy}}
        - {name: Filled, rect: stretch, Label: {term: Test/Buy}})")
                            ->GetAllInChildren<Label>(Inactive::Include);
    // Measured on the hidden label, which has the same term as the first, as the English width to
    // compare with later.
    const float englishWidth = labels[1]->PreferredWidth();
    // Text set by code takes the place of the term, so a change of language must leave it alone.
    labels[2]->SetText("42");
    int changes = 0;
    Loc::OnChangeLanguage->SubscribeStatic([&] { changes++; });

    Loc::SetLanguage("Russian");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(labels[0]->PlainText(), "Купить");
    EXPECT_EQ(labels[1]->PlainText(), "Купить");
    EXPECT_EQ(labels[2]->PlainText(), "42");
    // The fitter resizes its label during a frame, not when the text changes.
    world.RunFrames();
    EXPECT_GT(labels[0]->GetRectTransform()->Size().x, englishWidth + 10);

    // A language without translations must not replace the saved choice.
    Loc::SetLanguage("Korean");
    world.Restart();
    EXPECT_EQ(Loc::GetCurrentLanguage(), "Russian");
}

TEST(Loc, TheSystemsLanguageIsSpokenUntilThePlayerChoosesOne) {
    World world;
    int changes = 0;
    Localization::OnChanged().SubscribeStatic([&] { changes++; });
    // An unknown language is ignored without an event, so the count below comes from Russian
    // alone.
    Localization::SetDefaultLanguage("Unknown");
    EXPECT_EQ(Loc::GetCurrentLanguage(), "English");
    Localization::SetDefaultLanguage("Russian");
    EXPECT_EQ(Loc::Get("Test/Buy"), "Купить");
    EXPECT_EQ(changes, 1);
    // Not kept: the next start asks the system again.
    world.Restart();
    EXPECT_EQ(Loc::GetCurrentLanguage(), "English");

    // English is current already, but naming it makes it the player's choice, which later
    // suggestions cannot override, even after a restart.
    Loc::SetLanguage("English");
    Localization::SetDefaultLanguage("Russian");
    EXPECT_EQ(Loc::GetCurrentLanguage(), "English");
    world.Restart();
    Localization::SetDefaultLanguage("Russian");
    EXPECT_EQ(Loc::GetCurrentLanguage(), "English");
}

TEST(Loc, NumbersAreGroupedByTheLanguagesMark) {
    World world;
    EXPECT_EQ(Text::Format("{0:N0}", 1200), "1,200");
    Loc::SetLanguage("Russian");
    EXPECT_EQ(Text::Format("{0:N0}", 1200), "1\u00A0200");
    // A mark given by the caller goes before the language's own.
    EXPECT_EQ(Text::Number(1234567, "N0", " "), "1 234 567");
    world.Restart();
    // The saved language has to supply the mark after a restart, before anything sets it anew.
    EXPECT_EQ(Text::Number(1200, "N0"), "1\u00A0200");
    Loc::SetLanguage("English");
    EXPECT_EQ(Text::Number(1200.0, "N0"), "1,200");
}

TEST(Loc, ContentNamesTheNearestTerm) {
    World world;
    world.AllowError("unknown term");
    // The term is misspelt on purpose; the error has to suggest the similar one that exists.
    PlaceCanvas(world, "[{rect: stretch, Label: {term: Test/Bye}}]");
    EXPECT_EQ(world.Logged("'Test/Buy'"), 1);
}
