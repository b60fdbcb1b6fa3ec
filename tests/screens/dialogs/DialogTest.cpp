/*
 * These tests open dialogs through the static Dialog entry points, answer them with simulated
 * touches and check which result reaches which caller. Most go through the fixture's opener, which
 * appends each result to a shared string, so one comparison checks the results, their number and
 * their order. Tests that open dialogs repeatedly empty that string after each check. Settling
 * follows an opening or an answer before its outcome is read, except where a test deliberately
 * acts without waiting.
 */
#include "screens/dialogs/Dialog.h"

#include "engine/canvas/Visibility.h"
#include "engine/core/Time.h"
#include "screens/dialogs/DialogPresets.h"
#include "shop/purchases/PurchaseData.h"
#include "support/Screens.h"

using namespace Engine;
using namespace GameCore;

namespace {

// A point near the screen's corner, outside the dialog window, so a tap here counts as a tap on
// the background.
constexpr Vector2 Background{20, 20};

class Dialogs : public Testing::ScreensTest {
protected:
    // Has the shape of a fill method, so tests pass its address to the opener. The name "Shells"
    // and the price 250 are what they look for on screen.
    static void Confirm(UIDialog& dialog) {
        const ResourcePack price{Resource(ResourceType::SoftCurrency, 250)};
        DialogPresets::InitAsConfirmPurchase(dialog, {"Shells", Sprite::Load("icons/shell"), Vector2(200), price});
    }

    // The callback runs after this method has returned, so it holds its own copy of the caller's
    // name. An exception from the fill method passes straight through, before Settle.
    void Open(const Dialog::InitMethod& fill, std::string caller = "") {
        Dialog::ShowDialog(fill, [this, caller](const DialogResult& result) { results += caller + NameOf(result); });
        Settle();
    }

    // Results that are neither Ok nor Cancel count as "Close". The trailing space separates
    // entries in the shared string. The result must not be null.
    static std::string NameOf(const DialogResult& result) {
        if (result->Is<Ok_DialogButton>()) return "Ok ";
        return result->Is<Cancel_DialogButton>() ? "Cancel " : "Close ";
    }

    // Collects the answers in order of arrival, each with its caller's name in front if one was
    // given.
    std::string results;
};

TEST_F(Dialogs, TheFirstResultWins) {
    // Game time stands still here, so the dialog must open, take input and close without it.
    Time::SetScale(0);
    Open(&Confirm);
    EXPECT_TRUE(Shows("Purchase") && Shows("Shells") && Shows("250"));
    // The button and window are fetched while the dialog is open, because they are used again
    // after Cancel has answered it.
    const auto buy = Visibility::LabelsWith("Buy").front();
    const auto window = buy->GetInParents<UIDialog>();

    // Three answers arrive with no settling between them: Cancel, then Buy, then a direct Ok. Just
    // the first may be heard, so the string is "Cancel " and not "Cancel Ok ".
    touch.TapText("Cancel");
    touch.Tap(buy);
    window->SetResult(std::make_shared<Ok_DialogButton>());
    Settle();
    EXPECT_EQ(results, "Cancel ");
    EXPECT_TRUE(window->GetDialogResult()->Is<Cancel_DialogButton>());
    EXPECT_EQ(Dialog::ActiveDialogs(), 0);
}

TEST_F(Dialogs, OpeningsReuseOneWindowAndItsElements) {
    int objects = 0;
    for (int opening = 0; opening < 20; ++opening) {
        // Even openings show the energy warning and odd ones the purchase, so the one window must
        // drop the other kind's contents every time. Both "Leave" and "Buy" give Ok.
        Open(opening % 2 ? &Confirm : &DialogPresets::InitAsEnergyLoseWarning);
        EXPECT_EQ(Shows("Shells"), opening % 2 == 1);
        touch.TapText(opening % 2 ? "Buy" : "Leave");
        Settle();
        EXPECT_EQ(std::exchange(results, ""), "Ok ");
        // The count is taken after the second opening, when both kinds have been shown once. The
        // 18 openings that follow must add no objects.
        if (opening == 1) objects = Scenes::ObjectCount();
    }
    EXPECT_EQ(Scenes::ObjectCount(), objects);
    EXPECT_EQ(Scenes::FindAll<UIDialog>(Inactive::Include).size(), 2u) << "the template and one window";
}

TEST_F(Dialogs, TheNewestIsOnTopAndEachCallerGetsItsOwnResult) {
    // The second round repeats the sequence after both dialogs have been closed once, to catch
    // state left over from the first.
    for (int round = 0; round < 2; ++round) {
        Open(&Confirm, "first:");
        Open(&DialogPresets::InitAsPremiumDiscountLoseWarning, "second:");
        // This tap closes the upper dialog, "second". The Buy tap then reaches the one below,
        // which gives the order "second:Close first:Ok ".
        touch.Tap(Background);
        Settle();
        touch.TapText("Buy");
        Settle();
        EXPECT_EQ(std::exchange(results, ""), "second:Close first:Ok ");
    }
}

TEST_F(Dialogs, AMessageClosesByItsButtonOrElseByTheBackground) {
    for (const std::string button : {"", "Fine"}) {
        bool closed = false;
        Dialog::ShowSimpleMessage("", "Restart the game", button, false, [&] { closed = true; });
        Settle();
        touch.Tap(Background);
        // Without button text the background closes the message. With "Fine" the same tap must do
        // nothing and the button has to be tapped.
        EXPECT_EQ(closed, button.empty());
        if (!button.empty()) touch.TapText(button);
        Settle();
        EXPECT_TRUE(closed);
    }
}

TEST_F(Dialogs, AClearedDialogDoesNotTakeTheNextOnesResult) {
    const auto cleared = Dialog::ShowDialog(&Confirm);
    // Runs the first dialog as a routine, so something is waiting on its result when all dialogs
    // are cleared.
    world.Start(cleared.Execute());
    Settle();
    Dialog::ClearAll();

    DialogResult heard;
    // This handler returns a routine, so the whole call is itself started in the world. The result
    // stays null until the handler runs.
    world.Start(Dialog::ShowDialog(&Confirm, [&](DialogResult result) {
        heard = result;
        return Routine();
    }));
    Settle();
    touch.TapText("Buy");
    Settle();
    EXPECT_TRUE(heard && heard->Is<Ok_DialogButton>());
    // The cleared dialog never got an answer, so the Ok given to the next one must not finish it.
    EXPECT_FALSE(cleared.IsFinished());
}

TEST_F(Dialogs, ATimedButtonWaitsAndAContentButtonLeavesTheDialogOpen) {
    int handled = 0;
    Open([&](UIDialog& dialog) {
        // The timer runs for 2 seconds and its function turns the seconds left into the label,
        // from "Wait 2" to "Wait 0".
        const auto timed =
            DialogPresets::ResolveButton()->WithResult(std::make_shared<Ok_DialogButton>())->WithTimer(2, [](int left) {
                return fmt::format("Wait {}", left);
            });
        const auto extra = DialogPresets::ContentButton()->WithText("More")->WithHandler([&] { ++handled; });
        dialog.SetContent({timed, extra});
    });

    // The timed button is tapped too early and must give no result. The two quick taps on "More"
    // must count once and leave the dialog open.
    for (const char* text : {"Wait 2", "More", "More"}) touch.TapText(text);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(results, "");
    world.Run(2);
    touch.TapText("Wait 0");
    EXPECT_EQ(results, "Ok ");
}

TEST_F(Dialogs, OneThatCannotBeFilledDoesNotBlockTheScreen) {
    // The fill method's exception must reach the caller, and the half-opened dialog must no longer
    // count as active.
    EXPECT_THROW(Open([](UIDialog&) { throw std::runtime_error("no such product"); }), std::runtime_error);
    EXPECT_EQ(Dialog::ActiveDialogs(), 0);
}

}  // namespace
