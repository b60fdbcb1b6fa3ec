#include <array>

#include "driver/Driver.h"
#include "driver/Hand.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Visibility.h"
#include "engine/canvas/controls/Control.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/canvas/text/Label.h"
#include "engine/console/DebugConsole.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"

using namespace Engine;

namespace Driver {
namespace {

constexpr double DefaultWait = 30;  ///< s
/// A tap waits this long for its target to come to rest and be uncovered, as a player would.
constexpr double TapPatience = 1;  ///< s
constexpr float RestDistance = 1;  ///< px a frame

/// Scripts count pixels from the upper-left corner, like pictures.
Vector2 PointOf(const Arguments& args) { return {args.Number(0), Screen::Height() - args.Number(1)}; }

std::vector<Ref<SceneObject>> Targets(const Arguments& args) {
    return args.IsQuoted(0) ? Visibility::LabelsWith(args.Text(0)) : FindOnScreen(args.Text(0));
}

/// The debug console's item with that label, as last drawn: a row before a category's title of the same name.
std::optional<DebugConsole::DrawnItem> FindConsoleItem(const std::string& label) {
    std::optional<DebugConsole::DrawnItem> found;
    for (const DebugConsole::DrawnItem& item : DebugConsole::DrawnItems()) {
        if (item.label == label && (!found || (found->header && !item.header))) found = item;
    }
    return found;
}

void WaitUntil(const std::function<bool()>& condition, const Arguments& args, std::string_view failure) {
    const double seconds = args.Number(1, DefaultWait);
    if (!RunUntil(condition, seconds)) throw Failure(fmt::format("{} after {} s", failure, seconds));
}

void WaitFor(const Arguments& args) {
    WaitUntil([&] { return !Targets(args).empty(); }, args, "it is not on screen");
}

void WaitGone(const Arguments& args) {
    WaitUntil([&] { return Targets(args).empty(); }, args, "it is still on screen");
}

void WaitText(const Arguments& args) {
    const auto shown = [&] { return !Visibility::LabelsWith(args.Text(0)).empty() || FindConsoleItem(args.Text(0)); };
    WaitUntil(shown, args, "the text is not on screen");
}

std::optional<Vector2> FirstTapPoint(const Arguments& args) {
    if (!EventSystem::IsEnabled()) return std::nullopt;
    for (const Ref<SceneObject>& target : Targets(args)) {
        if (const std::optional<Vector2> point = Visibility::TapPoint(target)) return point;
    }
    return std::nullopt;
}

/// Whether it stands in a group that swallows taps for now, as a window that has just opened by itself does.
bool IsHeld(const Ref<SceneObject>& object) {
    for (Ref<Transform> node = object->GetTransform(); node; node = node->Parent()) {
        const Ref<CanvasGroup> group = node->GetObject()->Get<CanvasGroup>();
        if (group && group->IsHoldingInput()) return true;
    }
    return false;
}

std::string WhyNoTap(const Arguments& args) {
    const std::vector<Ref<SceneObject>> targets = Targets(args);
    const Ref<RectTransform> rect = targets.empty() ? nullptr : RectTransform::Of(targets.front());
    if (!rect) return "it is not on screen";
    if (!EventSystem::IsEnabled()) return "input is switched off";
    if (IsHeld(targets.front())) return "it has just opened by itself, and swallows taps for now";
    const std::vector<Ref<SceneObject>> hits = EventSystem::HitsAt(rect->ScreenRect().Center());
    return hits.empty() ? "it catches no input" : "it is covered by " + hits.front()->Path();
}

/// `expect-covered NAME|"TEXT"`: it is on screen, but a tap there reaches something else, as under a tutorial's veil.
void ExpectCovered(const Arguments& args) {
    if (Targets(args).empty()) throw Failure("it is not on screen");
    if (FirstTapPoint(args)) throw Failure("it can be tapped");
    fmt::print("{}\n", WhyNoTap(args));
}

/// Scrolls the console with the mouse's wheel until the item is in view, as a tester would.
std::optional<Vector2> ConsoleItem(const Arguments& args) {
    constexpr int MostTurns = 60;
    if (!args.IsQuoted(0)) return std::nullopt;
    std::optional<Vector2> restingAt;
    for (int turn = 0; turn < MostTurns; turn++) {
        const std::optional<DebugConsole::DrawnItem> item = FindConsoleItem(args.Text(0));
        if (!item) return std::nullopt;
        const std::optional<Rect> panel = DebugConsole::PanelRect();
        if (!panel) return std::nullopt;
        // Half in view is not enough: its middle may lie under the panel's edge.
        const bool inView = item->visible && item->rect.y >= panel->y && item->rect.YMax() <= panel->YMax();
        // The panel may still be settling, as when its scroll bar has just come.
        const std::optional<Vector2> before = std::exchange(restingAt, item->rect.Center());
        if (inView && before && Distance(*before, *restingAt) < RestDistance) return restingAt;
        if (inView) {
            RunFrames();
            continue;
        }
        const Vector2 over = panel->Center();
        Input::Post({.kind = InputEvent::Kind::PointerMove, .position = over});
        const float notch = item->rect.y > over.y ? 1.0f : -1.0f;
        Input::Post({.kind = InputEvent::Kind::Wheel, .position = over, .wheel = {0.0f, notch}});
        RunFrames();
    }
    throw Failure("the console does not scroll to it");
}

void TapTarget(const Arguments& args) {
    if (args.Count() == 2) return Tap(PointOf(args));
    if (const std::optional<Vector2> item = ConsoleItem(args)) return Click(*item);
    // A tap held back in the console's corner, such as on a header's back button, reaches the game before this one
    // does: the target is sought once the game has answered it, or the tap would press whatever it uncovers.
    if (DebugConsole::HoldsTaps()) {
        (void)RunUntil([] { return !DebugConsole::HoldsTaps(); }, TapPatience);
        RunFrames();
    }
    std::optional<Vector2> point;
    const auto isAtRest = [&] {
        const std::optional<Vector2> before = std::exchange(point, FirstTapPoint(args));
        return before && point && Distance(*before, *point) < RestDistance;
    };
    if (!RunUntil(isAtRest, TapPatience) && !point) throw Failure(WhyNoTap(args));
    Tap(*point);
}

/// What a player keen to get on taps in each window that greets him between battles: a new level's reward, a new
/// mode's news, and the close box of an offer or a request.
constexpr std::array GreetingButtons = {"level-up/Ok", "mission-unlocked/Continue", "TitleBar/Close"};
constexpr double GreetingQuiet = 1.5;  ///< s without a window after which it is done

/// The first greeting button at rest on screen.
std::optional<Vector2> GreetingAtRest() {
    for (const char* button : GreetingButtons) {
        std::optional<Vector2> point;
        const auto isAtRest = [&] {
            const std::optional<Vector2> before = std::exchange(point, FirstTapPoint(Arguments({{button}})));
            return before && point && Distance(*before, *point) < RestDistance;
        };
        if (FirstTapPoint(Arguments({{button}})) && RunUntil(isAtRest, TapPatience)) return point;
    }
    return std::nullopt;
}

void CloseWindows(const Arguments& args) {
    const int quietFrames = RoundToInt(args.Number(0, GreetingQuiet) / FrameSeconds);
    for (int quiet = 0; quiet < quietFrames;) {
        if (const std::optional<Vector2> point = GreetingAtRest()) {
            Tap(*point);
            quiet = 0;
        } else {
            RunFrames();
            ++quiet;
        }
    }
}

void PressKey(const Arguments& args) {
    const std::optional<Key> key = FindKey(args.Text(0));
    if (!key) throw Failure("there is no such key; the names are A-Z, 0-9, Space, Enter, Escape, Left and the like");
    // As a tap, a key waits for the window that has just opened by itself and holds it.
    (void)RunUntil([&] { return !KeyShortcut::IsHeld(*key); }, TapPatience);
    HoldKey(*key, args.Number(1, 0));
}

/// `type "TEXT"`: the text as a keyboard would give it to the selected field.
void TypeText(const Arguments& args) {
    Input::Post({.kind = InputEvent::Kind::Text, .text = args.Text(0)});
    RunFrames();
}

std::string Remark(const Ref<SceneObject>& object) {
    const Ref<Control> control = object->Get<Control>();
    if (!Visibility::TapPoint(object)) return IsHeld(object) ? " (held)" : " (covered)";
    return control && !control->Interactable() ? " (disabled)" : "";
}

void List(const Arguments&) {
    for (const DebugConsole::DrawnItem& item : DebugConsole::DrawnItems()) {
        if (!item.visible) continue;
        fmt::print("console {:4.0f} {:4.0f} {:4.0f}x{:<4.0f} \"{}\"\n", item.rect.x,
                   Screen::Height() - item.rect.YMax(), item.rect.width, item.rect.height, item.label);
    }
    Ref<SceneObject> lastControl;
    for (const auto& [surface, rect] : Visibility::Surfaces()) {
        const Ref<SceneObject> object = surface->GetObject();
        const std::string place = fmt::format("{:4.0f} {:4.0f} {:4.0f}x{:<4.0f} {}", rect.x,
                                              Screen::Height() - rect.YMax(), rect.width, rect.height, object->Path());
        if (Visibility::AnswersPointers(object) && std::exchange(lastControl, object) != object) {
            fmt::print("control {}{}\n", place, Remark(object));
        }
        if (const Ref<Label> label = surface.As<Label>(); label && !label->PlainText().empty()) {
            fmt::print("text    {} \"{}\"\n", place, Text::Replace(label->PlainText(), "\n", " "));
        }
    }
}

/// Plays at random, from a stream of its own.
class Monkey {
public:
    void Act() {
        const float choice = _random.Value();
        if (choice < 0.7f) {
            Tap(ControlPoint());
        } else if (choice < 0.8f) {
            Tap(AnyPoint());
        } else if (choice < 0.92f) {
            Drag(_random.Value() < 0.5f ? ControlPoint() : AnyPoint());
        } else {
            HoldKey(Keys[_random.Range(0, static_cast<int>(std::size(Keys)))], _random.Range(0.0f, LongestHold));
        }
        RunFrames(_random.Range(1, LongestPause));
    }

    /// A screen that offers nothing to tap for this long cannot be left: loads and covers take a few seconds at most.
    void FailIfStuck() const {
        if (Time::Frame() - _lastFrameWithControls > RoundToInt(LongestWithoutControls / FrameSeconds)) {
            throw Failure(fmt::format("nothing on screen could be tapped for {} s", LongestWithoutControls));
        }
    }

private:
    static constexpr Key Keys[] = {Key::Escape, Key::Space, Key::Enter, Key::Left,
                                   Key::Right,  Key::Up,    Key::Down,  Key::Z};
    static constexpr float LongestHold = 0.7f;  ///< s
    static constexpr int LongestPause = 20;     ///< frames
    static constexpr int DragFrames = 12;
    static constexpr float LongestWithoutControls = 30;  ///< s

    Vector2 AnyPoint() { return Screen::Size() * Vector2{_random.Value(), _random.Value()}; }

    Vector2 ControlPoint() {
        std::vector<Ref<SceneObject>> controls;
        for (const Visibility::Shown& shown : Visibility::Surfaces()) {
            const Ref<SceneObject> object = shown.surface->GetObject();
            if (Visibility::AnswersPointers(object) && EventSystem::Reaches(shown.rect.Center(), object)) {
                controls.push_back(object);
            }
        }
        if (controls.empty()) return AnyPoint();
        _lastFrameWithControls = Time::Frame();
        const Ref<SceneObject> chosen = controls[_random.Range(0, static_cast<int>(controls.size()))];
        return Visibility::TapPoint(chosen).value_or(AnyPoint());
    }

    void Drag(Vector2 from) {
        const Vector2 to = AnyPoint();
        Press(from);
        for (int frame = 1; frame <= DragFrames; frame++) Move(Lerp(from, to, static_cast<float>(frame) / DragFrames));
        Release();
    }

    RandomSource _random{(static_cast<uint64_t>(Seed()) << 32) + Time::Frame()};
    int _lastFrameWithControls = Time::Frame();
};

void RunMonkey(const Arguments& args) {
    Monkey monkey;
    const int lastFrame = Time::Frame() + RoundToInt(args.Number(0) / FrameSeconds);
    // No frames pass while the application is paused.
    for (int before = -1; Time::Frame() < lastFrame && std::exchange(before, Time::Frame()) != Time::Frame();) {
        monkey.Act();
        monkey.FailIfStuck();
    }
}

}  // namespace

DRIVER_COMMAND("wait-for", "NAME [S]", WaitFor);
DRIVER_COMMAND("wait-gone", "NAME|\"TEXT\" [S]", WaitGone);
DRIVER_COMMAND("wait-text", "\"TEXT\" [S]", WaitText);
DRIVER_COMMAND("tap", "NAME|\"TEXT\"|X Y", TapTarget);
DRIVER_COMMAND("expect-covered", "NAME|\"TEXT\"", ExpectCovered);
DRIVER_COMMAND("close-windows", "[S]", CloseWindows);
DRIVER_COMMAND("press", "X Y", [](const Arguments& args) { Press(PointOf(args)); });
DRIVER_COMMAND("move", "X Y", [](const Arguments& args) { Move(PointOf(args)); });
DRIVER_COMMAND("release", "", [](const Arguments&) { Release(); });
DRIVER_COMMAND("key", "NAME [S]", PressKey);
DRIVER_COMMAND("type", "\"TEXT\"", TypeText);
DRIVER_COMMAND("list", "", List);
DRIVER_COMMAND("monkey", "S", RunMonkey);

}  // namespace Driver
