/*
 * Tests the debug console from both ends: the options that a page object offers to it, and the
 * ways in which a player opens, unlocks and closes it. The page describes its options through
 * getters and setters, and the console keeps limits and a remembered value on top of them. The
 * other half posts raw input events, runs frames and looks at what the game still gets to see,
 * because the console takes some taps for itself. Most tests share a fixture that makes the
 * console available first; the last one leaves that step out.
 */
#include "engine/console/DebugConsole.h"

#include "engine/console/ConsolePanel.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "support/World.h"

using namespace Engine;

namespace {

enum class Size { Small, Large };
// The option Size gets its choices from these names, and its value is the position in them, so 1
// is Large.
ENUM_NAMES(Size, Small, Large);

/// A page of options with a value of each kind, which says when its count changes by itself.
class Page : public INotifyPropertyChanged {
public:
    // The declaration order matters here. Count comes first and so puts category B ahead of A, and
    // On before Bump decides between two options of the same order.
    static void DescribeOptions(ConsoleOptions<Page>& options) {
        options
            .Int("Count", &Page::Count, &Page::SetCount,
                 {.category = "B", .label = "Count", .order = 2, .min = 0, .max = 10})
            .Float("Scale", &Page::Scale, &Page::SetScale, {.category = "A", .label = "Scale", .min = 0, .max = 1})
            .Bool("On", &Page::On, &Page::SetOn, {.category = "B", .label = "<color=green>On</color>", .order = 1})
            .Choice("Size", &Page::GetSize, &Page::SetSize, {"B", "Size"})
            .ReadOnly("Ready", &Page::Ready, {"A", "Ready"})
            .Button("Bump", &Page::Bump, {.category = "B", .label = "Bump", .order = 1});
    }

    int Count() const { return count; }
    // Stores whatever it is given. The range of 0 to 10 is kept by the option, not by the page.
    void SetCount(int value) { count = value; }
    float Scale() const { return scale; }
    void SetScale(float value) { scale = value; }
    bool On() const { return on; }
    void SetOn(bool value) { on = value; }
    Size GetSize() const { return size; }
    void SetSize(Size value) { size = value; }
    bool Ready() const { return true; }
    void Bump() { presses++; }

    // The setters do not raise this themselves, so a test can change a field behind the console's
    // back and choose when to tell it.
    void Notify(const std::string& name) { propertyChanged.Raise(this, PropertyChangedEventArgs{name}); }

    int count = 3;
    float scale = 0.5f;
    bool on = false;
    Size size = Size::Small;
    int presses = 0;
};

std::vector<std::string> Names(const std::vector<ConsoleOption*>& options) {
    std::vector<std::string> names;
    for (const ConsoleOption* option : options) names.push_back(option->Name());
    return names;
}

struct Console : testing::Test {
    // The world and the page are members and already exist when this body runs.
    Console() {
        Screen::SetSize(1280, 720);
        DebugConsole::MakeAvailable();
        DebugConsole::AddOptionContainer(page);
    }

    // The page was added last, so its container is at the back, whatever else may be registered.
    ConsoleOptionContainer& Container() { return *DebugConsole::Containers().back(); }

    Testing::World world;
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

}  // namespace

TEST_F(Console, ListsCategoriesInOrderOfFirstMentionAndOptionsByTheirOrder) {
    const auto categories = Container().Categories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].first, "B");
    // Size gives no order and comes first, On and Bump share 1 and keep the order of their
    // declaration, and Count with 2 goes last.
    EXPECT_EQ(Names(categories[0].second), (std::vector<std::string>{"Size", "On", "Bump", "Count"}));
    EXPECT_EQ(Names(categories[1].second), (std::vector<std::string>{"Scale", "Ready"}));
    // A read-only option shows its value as text, even where the getter returns a bool.
    EXPECT_EQ(std::get<std::string>(Container().Find("Ready")->CurrentValue()), "True");
    EXPECT_EQ(Container().Find("Size")->Choices(), (std::vector<std::string>{"Small", "Large"}));

    // The colour tag becomes the label's colour, the bold tag is dropped, and <3 stays because it
    // is no tag.
    const auto label = DebugConsole::ConsolePanel::ReadLabel("<color=green>On</color> <b>now</b> <3");
    EXPECT_EQ(label.text, "On now <3");
    EXPECT_EQ(label.color, ParseColor("green"));
}

TEST_F(Console, KeepsNumbersWithinTheirRangesAndChoicesAmongTheNames) {
    struct Case {
        const char* option;
        ConsoleOption::Value set;
        ConsoleOption::Value kept;
    };
    // The cases share one page and build on each other. A number out of range goes to the nearer
    // limit, but a choice out of range is refused: Size 9 keeps the 1 set just before it. The
    // number type has to match the option too, hence 3.0f for Scale and 42 for Count.
    for (const auto& [option, set, kept] : {Case{"Count", 42, 10},
                                            {"Count", -5, 0},
                                            {"Count", 7, 7},
                                            {"Scale", 3.0f, 1.0f},
                                            {"Scale", 0.25f, 0.25f},
                                            {"Size", 1, 1},
                                            {"Size", 9, 1},
                                            {"On", true, true}}) {
        SCOPED_TRACE(option);
        Container().Find(option)->Set(set);
        EXPECT_EQ(Container().Find(option)->CurrentValue(), kept);
    }
    EXPECT_EQ(page->count, 7);
    EXPECT_EQ(page->size, Size::Large);
    Container().Find("Bump")->Press();
    EXPECT_EQ(page->presses, 1);
}

TEST_F(Console, ReadsAnOptionAgainWhenItsPageSaysItChanged) {
    page->count = 8;
    page->scale = 0.9f;
    // The option still answers with the value it read earlier, as nobody has told it of the
    // change.
    EXPECT_EQ(Container().Find("Count")->CurrentValue(), ConsoleOption::Value(3));
    page->Notify("Count");
    EXPECT_EQ(Container().Find("Count")->CurrentValue(), ConsoleOption::Value(8));
    EXPECT_EQ(Container().Find("Scale")->CurrentValue(), ConsoleOption::Value(0.5f)) << "only the option named";
}

TEST_F(Console, TheBackquoteOpensItAndWhileItHasThePointerTheGameGetsNoTap) {
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Backquote});
    world.RunFrames(2);
    ASSERT_TRUE(DebugConsole::IsShown());
    EXPECT_FALSE(DebugConsole::IsUnlocked()) << "the entry code comes first";

    const Vector2 onPanel(100, 600), offPanel(1200, 600);
    // The taps below prove something only if the first point really lies on the panel.
    ASSERT_TRUE(DebugConsole::Covers(onPanel));
    for (auto [point, reaches] : {std::pair{onPanel, false}, {offPanel, true}}) {
        Input::Post({.kind = InputEvent::Kind::PointerDown, .pointer = 1, .position = point});
        world.RunFrames(1);
        // A press on the panel stops at the console, while one beside it reaches the game although
        // the console is open.
        EXPECT_EQ(Input::WasPointerPressed(), reaches);
        Input::Post({.kind = InputEvent::Kind::PointerUp, .pointer = 1, .position = point});
        world.RunFrames(1);
    }
    // The same key closes the console again.
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Backquote});
    world.RunFrames(1);
    EXPECT_FALSE(DebugConsole::IsShown());
}

TEST_F(Console, ThreeQuickTapsInTheTopLeftCornerOpenItAndTheGameSeesNoneOfThem) {
    int gamePresses = 0;
    const auto tap = [&](Vector2 point) {
        // Down and up are posted together, and the five frames leave time for a delayed press to
        // show. The count goes up for each frame in which the game sees a press.
        Input::Post({.kind = InputEvent::Kind::PointerDown, .pointer = 1, .position = point});
        Input::Post({.kind = InputEvent::Kind::PointerUp, .pointer = 1, .position = point});
        for (int frame = 0; frame < 5; frame++) {
            world.RunFrames(1);
            gamePresses += Input::WasPointerPressed();
        }
    };
    // On a screen of 1280 by 720 the corner point is 20 from the left and 20 from the top.
    const Vector2 corner(20, 700), elsewhere(640, 360);
    for (int taps = 0; taps < 3; taps++) {
        // Checked ahead of each tap, so that two taps are shown not to be enough.
        EXPECT_FALSE(DebugConsole::IsShown());
        tap(corner);
    }
    EXPECT_TRUE(DebugConsole::IsShown());
    EXPECT_EQ(gamePresses, 0);
    DebugConsole::Hide();

    // Fewer taps are the game's: late, and before a tap that follows them.
    tap(corner);
    tap(corner);
    EXPECT_EQ(gamePresses, 0) << "held while a third may come";
    std::vector<Vector2> seen;
    // A press elsewhere, by another pointer, settles that no third tap will follow. The two held
    // taps must then come out ahead of it.
    Input::Post({.kind = InputEvent::Kind::PointerDown, .pointer = 2, .position = elsewhere});
    for (int frame = 0; frame < 3; frame++) {
        world.RunFrames(1);
        // The events are read in place of the pressed flag, because only they tell the positions
        // and the order.
        for (const InputEvent& event : Input::Events())
            if (event.kind == InputEvent::Kind::PointerDown) seen.push_back(event.position);
    }
    EXPECT_EQ(seen, (std::vector{corner, corner, elsewhere}));
    EXPECT_FALSE(DebugConsole::IsShown());
    Input::Post({.kind = InputEvent::Kind::PointerUp, .pointer = 2, .position = elsewhere});

    // Lets the second pointer's release pass before the count starts again.
    world.RunFrames(2);
    gamePresses = 0;
    tap(corner);
    EXPECT_EQ(gamePresses, 0);
    // Nobody taps again, so the held tap has to be let go by time alone.
    EXPECT_TRUE(world.RunUntil([] { return Input::WasPointerPressed(); }, 0.6f)) << "a lone tap reaches the game";
    EXPECT_FALSE(DebugConsole::IsShown());
}

TEST_F(Console, TheEntryCodeIsTheSettingsAndAnExceptionIsToldApartInTheLog) {
    world.WriteContent("configs/DebugConsole.yaml", "type: DebugConsoleSettings\nentryCode: \"81\"");
    DebugConsole::Show(DebugConsole::Tab::Options);
    EXPECT_FALSE(DebugConsole::Detail::TryUnlock("7315"));
    EXPECT_TRUE(DebugConsole::Detail::TryUnlock("81"));
    EXPECT_TRUE(DebugConsole::IsUnlocked());

    // The word occurs in both messages below, so one call covers the two.
    world.AllowError("broke");
    Log::Error("broke plainly");
    Log::Exception("broke by throwing");
    const auto& lines = DebugConsole::LogLines();
    // Other lines may have been logged earlier, so only the last two are looked at.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].level, Log::Level::Error);
    EXPECT_EQ(lines.back().level, Log::Level::Exception);
}

// Uses no fixture, because the one above would make the console available. Both the key and a
// direct call to show it must then have no effect, and nothing may be drawn.
TEST(ConsoleAvailability, NothingOpensUntilTheGameMakesItAvailable) {
    Testing::World world;
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Backquote});
    world.RunFrames(2);
    DebugConsole::Show(DebugConsole::Tab::Console);
    EXPECT_FALSE(DebugConsole::IsShown());
    EXPECT_TRUE(DebugConsole::DrawnItems().empty());
}
