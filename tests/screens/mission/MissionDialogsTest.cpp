/*
 * Opens mission windows on the main UI layer, hands them conditions, missions or configs, and
 * checks the texts, positions and sprites they end up with. The tests follow one path: set the
 * layer's state by window type, fetch the element, call its Set, run frames where time or layout
 * matters, then look children up by their path inside the window. The dialog tests use the world
 * and touch input of the shared screens fixture; the intro test builds a battery, since its shell
 * counts depend on both the mission and the gun. The language belongs to the whole program, so a
 * test that switches it ends on English again.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/drawing/Pixels.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/configs/UnitConfigs.h"
#include "missions/Mission.h"
#include "missions/conditions/Condition.h"
#include "screens/mission/UIMissionIntro.h"
#include "screens/mission/UIMissionReasonDefeat.h"
#include "screens/mission/UIPauseMenu.h"
#include "screens/mission/UIUnitPresentation.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "support/Battery.h"
#include "support/Rects.h"
#include "support/Screens.h"
#include "support/Touch.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

// The path must name an existing child that carries a Label: neither step is checked here.
std::string TextAt(const Ref<Component>& window, const char* path) {
    return window->GetTransform()->Find(path)->Get<Label>()->Text();
}

/// Where an image's picture is painted across the screen: its opaque columns, at the scale it is drawn.
std::pair<float, float> PaintedSpan(const Ref<Transform>& image) {
    const Sprite sprite = image->GetObject()->Get<Image>()->GetSprite();
    // Rasterised at the sprite's own size, rounded to whole pixels, so columns are counted in
    // picture pixels and scaled to the screen afterwards.
    const Pixels pixels = sprite.Rasterise(Vector2Int(glm::round(sprite.Size())));
    // Both ends start outside the picture, on the wrong sides, so the first opaque pixel sets them
    // both.
    int first = pixels.size.x;
    int last = -1;
    for (int y = 0; y < pixels.size.y; y++) {
        for (int x = 0; x < pixels.size.x; x++) {
            // Channel 3 is alpha. Anything above zero counts as painted, so soft edges widen the
            // span.
            if (pixels.At(x, y)[3] == 0) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    const Rect rect = RectTransform::Of(image)->ScreenRect();
    // The smaller ratio keeps the picture's proportions and centres it in its rect: a 50 by 100
    // picture in a 100 by 100 rect has zoom 1 and starts 25 units in from the left.
    const float zoom = std::min(rect.width / pixels.size.x, rect.height / pixels.size.y);
    const float left = rect.Center().x - pixels.size.x * zoom / 2;
    // The last column is an index, so its right edge lies one column further: columns 10 to 39 at
    // zoom 1 with left at 25 span 35 to 65.
    return {left + first * zoom, left + (last + 1) * zoom};
}

class MissionDialogs : public Testing::ScreensTest {};

TEST_F(MissionDialogs, ADefeatReasonCanBeTappedAwayAfterASecondAndGoesByItselfAtThree) {
    struct Case {
        float tapAt;  ///< s; 0 for none
        // Seconds from Set until the window reports itself finished.
        float goneAt;
    };
    const auto condition = world.Place("{IsTimeOver: {completeMessage: Defeat/TimeIsUp, timer: {seconds: 60}}}");
    // A tap at 0.5 s comes too early and changes nothing, so the window stays its 3 s; a tap at
    // 1.5 s ends it there and then; with no tap it ends at 3 s.
    for (const auto [tapAt, goneAt] : {Case{0.5f, 3}, Case{1.5f, 1.5f}, Case{0, 3}}) {
        SCOPED_TRACE(tapAt);
        // Scaled time stands still, so the window can finish only if its countdown does not depend
        // on it.
        Time::SetScale(0);
        const auto layer = UIManager::MainLayer();
        layer->SetState({UIKey<UIMissionReasonDefeat>()});
        const auto defeat = layer->GetElement<UIMissionReasonDefeat>();
        defeat->Set(condition->Get<Condition>());
        EXPECT_EQ(TextAt(defeat, "Banner/Title"), "Time is up");
        float elapsed = 0;
        bool tapped = false;
        // The 5 s limit ends the loop for a window that never finishes; the elapsed time then
        // misses the expected one and the case fails.
        while (!defeat->IsFinished() && elapsed < 5) {
            // Zero means no tap, and the flag keeps it to a single one. The tap goes in before the
            // frame runs, so that same frame can react to it.
            if (tapAt > 0 && !tapped && elapsed >= tapAt) {
                touch.Tap(Vector2(Screen::Size()) * 0.5f);
                tapped = true;
            }
            world.RunFrames();
            elapsed += Testing::World::FrameSeconds;
        }
        // Elapsed time grows in whole frames, so the end is matched with some slack.
        EXPECT_NEAR(elapsed, goneAt, 0.05f);
        // The layer is emptied and left to settle before the next case opens the same type of
        // window.
        layer->Clean();
        Settle();
    }
}

TEST_F(MissionDialogs, ADefeatReasonAndItsIconStandTogetherInTheMiddleOfTheBand) {
    // One gap for each language and reason, six in all, compared once both loops are done.
    std::vector<float> gaps;
    for (const char* language : {"English", "Russian"}) {
        Loc::SetLanguage(language);
        for (const char* source : {"{IsTimeOver: {completeMessage: Defeat/TimeIsUp, timer: {seconds: 60}}}",
                                   "{IsTimeOver: {completeMessage: Defeat/GunDestroyed, timer: {seconds: 60}}}",
                                   "{IsAmmoEmpty: {completeMessage: Defeat/OutOfShells}}"}) {
            SCOPED_TRACE(std::string(language) + " " + source);
            const auto condition = world.Place(source);
            const auto layer = UIManager::MainLayer();
            layer->SetState({UIKey<UIMissionReasonDefeat>()});
            const auto defeat = layer->GetElement<UIMissionReasonDefeat>();
            defeat->Set(condition->Get<Condition>());
            // Frames run before anything is measured, so the rects belong to the reason just set.
            world.RunFrames(2);
            const Rect band = RectTransform::Of(defeat->GetTransform()->Find("Banner"))->ScreenRect();
            const Rect icon = RectTransform::Of(defeat->GetTransform()->Find("Banner/Icon"))->ScreenRect();
            const Rect box = RectTransform::Of(defeat->GetTransform()->Find("Banner/Title"))->ScreenRect();
            // The box is the label's own rect, the letters are the extent of its text; either can
            // be the wider one.
            const Rect letters = Testing::LettersRect(defeat->GetTransform()->Find("Banner/Title"));
            // Drawn shrunk to the box where the reason is longer than it, down to six tenths.
            EXPECT_LE(letters.width * 0.6f, box.width + 0.5f) << "the reason runs out of its box";
            // The right edge as seen: letters wider than the box are shrunk into it and end where
            // it ends, shorter ones end by themselves. With a box from 100 to 400, text 400 wide
            // ends at 400, and text 200 wide starting at 100 ends at 300.
            const float right = letters.width > box.width ? box.x + box.width : letters.x + letters.width;
            EXPECT_LT(icon.x + icon.width, std::max(box.x, letters.x)) << "the icon left of the reason";
            // Icon and reason are centred as one piece, from the icon's left edge to the reason's
            // right edge; a band 1000 wide allows the middle to be 20 off.
            EXPECT_NEAR((icon.x + right) / 2, band.Center().x, band.width * 0.02f) << "the pair in the band's middle";
            EXPECT_GT(icon.x, band.x + band.width * 0.1f) << "clear of the band's faded ends";
            EXPECT_LT(right, band.x + band.width * 0.9f) << "clear of the band's faded ends";
            // Measured from the icon's painted edge, not its rect, because a narrow picture leaves
            // empty space at the sides of its rect.
            gaps.push_back(std::max(box.x, letters.x) -
                           PaintedSpan(defeat->GetTransform()->Find("Banner/Icon")).second);
            layer->Clean();
            Settle();
        }
    }
    // Other tests compare English texts, so the language is put back.
    Loc::SetLanguage("English");
    // A narrow picture, the shell, stands as near its reason as the round clock does.
    const auto [nearest, farthest] = std::minmax_element(gaps.begin(), gaps.end());
    // The spread must stay under half of the smallest gap: with 10 as the nearest, the farthest
    // must be below 15. As the spread is never negative, this also fails when an icon touches or
    // overlaps its reason.
    EXPECT_LT(*farthest - *nearest, *nearest * 0.5f) << "from " << *nearest << " to " << *farthest;
}

// Set alone leaves the replay button hidden. SetReplayButton writes its caption from the mission's
// energy cost, and calling it again with no mission takes the price off.
TEST_F(MissionDialogs, ThePauseMenuPricesAReplayInEnergy) {
    const auto layer = UIManager::MainLayer();
    layer->SetState({UIKey<UIPauseMenu>()});
    const auto pause = layer->GetElement<UIPauseMenu>();
    pause->Set(nullptr, nullptr);
    EXPECT_FALSE(pause->GetTransform()->Find("Panel/Buttons/Replay")->GetObject()->IsActiveSelf());
    MissionData mission;
    mission.CostData.EnergyCost = 5;
    pause->SetReplayButton(mission, nullptr);
    EXPECT_EQ(TextAt(pause, "Panel/Buttons/Replay/Caption"), "Replay  <sprite=\"EnergyIcon\" index=1> 5");
    pause->SetReplayButton(std::nullopt, nullptr);
    EXPECT_EQ(TextAt(pause, "Panel/Buttons/Replay/Caption"), "Replay");
}

// A window open when the player switches the language speaks the new one at once, as the rest of the screen does.
TEST_F(MissionDialogs, AnOpenCardAndPauseMenuSpeakANewLanguageAtOnce) {
    const auto layer = UIManager::MainLayer();
    layer->SetState({UIKey<UIUnitPresentation>()});
    const auto card = layer->GetElement<UIUnitPresentation>();
    card->Set(*Resources::Load<UnitPresentationConfig>("presentations/truck"), nullptr);
    // AddState rather than SetState, so the card stays open beside the menu and both live through
    // the switch.
    layer->AddState({UIKey<UIPauseMenu>()});
    const auto pause = layer->GetElement<UIPauseMenu>();
    pause->Set(nullptr, nullptr);
    MissionData mission;
    mission.CostData.EnergyCost = 5;
    // The caption joins a translated word to a price, so the switch has to rebuild it without
    // losing the 5.
    pause->SetReplayButton(mission, nullptr);

    struct Case {
        Ref<Component> window;
        const char* path;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {card, "Panel/TitleBar/Title", "New enemy", "Новый противник"},
        {card, "Panel/Body/About/Name", "Supply lorry", "Грузовик снабжения"},
        {card, "Panel/Body/About/Kind", "Unarmoured vehicle", "Небронированная техника"},
        {pause, "Panel/Buttons/Replay/Caption", "Replay  <sprite=\"EnergyIcon\" index=1> 5",
         "Заново  <sprite=\"EnergyIcon\" index=1> 5"},
    };
    // The windows were filled in English, so Russian comes first to prove the change; the second
    // round proves the way back and leaves English set.
    for (const char* language : {"Russian", "English"}) {
        Loc::SetLanguage(language);
        // One frame is all the windows get, and neither is Set again: they must refresh by
        // themselves.
        world.RunFrames();
        for (const Case& shown : cases) {
            SCOPED_TRACE(fmt::format("{} in {}", shown.path, language));
            // Wrapping the literal in a std::string compares characters instead of pointers.
            EXPECT_EQ(TextAt(shown.window, shown.path),
                      language == std::string("Russian") ? shown.russian : shown.english);
        }
    }
}

TEST_F(MissionDialogs, ACardWithoutABackgroundOfItsOwnGetsTheCardsBack) {
    world.WriteContent("configs/presentations/test-walls.yaml",
                       "{type: UnitPresentationConfig, nameKey: Walls, customBackground: frames/panel}");
    world.WriteContent("configs/presentations/test-gate.yaml",
                       "{type: UnitPresentationConfig, nameKey: Gate, customBackground: frames/card}");
    const auto layer = UIManager::MainLayer();
    layer->SetState({UIKey<UIUnitPresentation>()});
    const auto card = layer->GetElement<UIUnitPresentation>();
    const auto background = card->GetTransform()->Find("Panel/Body/Picture")->Get<Image>();
    // Taken before the first Set, so this is the picture the window itself came with.
    const Sprite own = background->GetSprite();
    // The order matters: the truck comes after two configs that name a background, so the card
    // must drop the previous picture and not just leave it unchanged.
    for (const char* config : {"test-walls", "test-gate", "truck"}) {
        card->Set(*Resources::Load<UnitPresentationConfig>(std::string("presentations/") + config), nullptr);
    }
    EXPECT_EQ(background->GetSprite(), own);
    // Shows that the truck was really applied, so the matching background is not left from calls
    // that did nothing.
    EXPECT_EQ(TextAt(card, "Panel/Body/About/Name"), "Supply lorry");
}

class MissionIntro : public testing::Test {
protected:
    // The screen has its size before the UI is placed, and a frame runs before a test asks for the
    // main layer.
    MissionIntro() {
        Screen::SetSize(1920, 1080);
        battery.Place("{use: managers/ui}");
        battery.RunFrames();
    }

    /// The texts of the shells and of the gun's bonus, or "-" for a hidden one.
    std::pair<std::string, std::string> Shells(std::optional<int> limit, int perBox, bool showAmmunition) {
        // The battery lasts for the whole test, so each call sets the box size afresh.
        battery.fire->Ammunition().ammoBoxData.ammoCount = perBox;
        // A limit becomes a lose condition on a child that the mission refers to by name; without
        // one the mission has no such condition. The doubled braces are fmt's escape for single
        // ones, so a limit of 15 yields "IsAmmoEmpty: {ammoCount: 15}".
        const auto mission =
            limit ? battery.Place(
                        fmt::format("{{Mission: {{cannonPoint: ., loseConditions: [Limit]}}, children: [{{name: Limit, "
                                    "IsAmmoEmpty: {{ammoCount: {}}}}}]}}",
                                    *limit))
                  : battery.Place("{Mission: {cannonPoint: .}}");
        const auto layer = UIManager::MainLayer();
        layer->SetState({UIKey<UIMissionIntro>()});
        const auto intro = layer->GetElement<UIMissionIntro>();
        // The mission data is the same in every call, so the results differ only by limit, box
        // size and flag.
        intro->Set(*MissionsCollection::Get()->GetMission({1, MissionMode::Main, 1}), mission->Get<Mission>(),
                   battery.gun, nullptr, showAmmunition);
        // A text counts as shown only when both its object and the direct parent are active, since
        // hiding either one hides it.
        const auto shown = [&](const char* path) {
            const auto object = intro->GetTransform()->Find(path);
            return object->GetObject()->IsActiveSelf() && object->Parent()->GetObject()->IsActiveSelf()
                       ? object->Get<Label>()->Text()
                       : "-";
        };
        return {shown("Panel/Body/Shells/Count"), shown("Panel/Body/Shells/Bonus/Count")};
    }

    Testing::Battery battery;
};

TEST_F(MissionIntro, ShowsTheMissionsShellsAndWhatTheGunAdds) {
    using Texts = std::pair<std::string, std::string>;
    // A box of 20 against a limit of 15 adds 5. A box of 12 is below the limit, and the bonus is
    // hidden instead of turning negative. With no limit the whole box counts as the bonus, and
    // with the flag off both texts are hidden.
    EXPECT_EQ(Shells(15, 20, true), Texts("15", "+5"));
    EXPECT_EQ(Shells(15, 12, true), Texts("15", "-"));
    EXPECT_EQ(Shells(std::nullopt, 20, true), Texts(std::string(UIMissionIntro::INFINITY_SYMBOL), "+20"));
    EXPECT_EQ(Shells(15, 20, false), Texts("-", "-"));
}

}  // namespace
