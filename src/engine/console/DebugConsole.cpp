#include "engine/console/DebugConsole.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <deque>
#include <set>

#include "engine/System.h"
#include "engine/console/ConsolePanel.h"
#include "engine/content/Content.h"
#include "engine/content/ContentNode.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

REGISTER_TYPE(DebugConsoleSettings, DataAsset);

void DebugConsoleSettings::Describe(Fields<DebugConsoleSettings>& fields) {
    fields.Add("entryCode", &DebugConsoleSettings::entryCode);
}

}  // namespace Engine

namespace Engine::DebugConsole {

namespace {

using Kind = InputEvent::Kind;

constexpr size_t MostLogLines = 400;
constexpr float CornerSize = 96.0f;  ///< px of the top-left corner in which taps open the console
constexpr int CornerTaps = 3;
constexpr float CornerTapGap = 0.4f;       ///< s at most from one corner tap to the next
constexpr float FontShare = 1.0f / 38.0f;  ///< of the screen's height

constexpr std::string_view SettingsAsset = "DebugConsole";

struct State {
    ~State() {
        if (!context) return;
        ImGui::SetCurrentContext(context);
        if (rendererReady && Window::IsOpen()) ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(context);
    }

    bool available = false;
    bool shown = false;
    bool unlocked = false;
    Tab tab = Tab::Options;
    bool entryCode = true;
    std::vector<std::shared_ptr<ConsoleOptionContainer>> containers;
    std::vector<LogLine> log;
    bool logGrew = false;

    ImGuiContext* context = nullptr;
    bool rendererReady = false;
    float fontSize = 0.0f;
    bool drawn = false;  ///< a frame has been laid out since it was shown
    std::vector<DrawnItem> items;
    std::vector<Rect> windows;

    Vector2 mouse{-1.0f};
    std::deque<bool> buttonChanges;  ///< one a frame, so that a quick click is not lost
    bool buttonDown = false;
    float wheel = 0.0f;
    std::set<int> capturedPointers;
    std::vector<std::string> typed;
    std::vector<std::pair<Key, bool>> keys;
    /// Corner taps reach the game only once it is clear that they do not open the console.
    std::vector<InputEvent> held;
    int cornerTaps = 0;                   ///< in what is held
    float lastCornerTap = 0.0f;           ///< s, real time
    std::optional<int> heldPointer;       ///< down in the corner, its moves and release held with it
    std::optional<int> swallowedPointer;  ///< the one whose tap opened or closed the console
    /// Pointer events that came after released taps, by frame: each frame's follow a frame later than they came, so
    /// that the game has answered the taps before them.
    std::deque<std::vector<InputEvent>> following;
};

Static<State> state;

void Toggle(Tab tab) {
    if (state->shown) return Hide();
    Show(tab, true);
}

bool IsInCorner(Vector2 point) { return point.x < CornerSize && point.y > Screen::Height() - CornerSize; }

/// Gives the game what was held, in order, after all.
void ReleaseHeld() {
    State& console = *state;
    for (InputEvent& event : std::exchange(console.held, {})) Input::PostPastFilter(std::move(event));
    console.cornerTaps = 0;
    console.heldPointer.reset();
}

/// Holds back the taps in the top-left corner: three quick ones toggle the console and the game sees none of them;
/// anything else lets them go to the game late, before what comes after them. Answers whether the event is taken.
bool HoldCornerTaps(const InputEvent& event) {
    State& console = *state;
    const bool pointerEvent =
        event.kind == Kind::PointerDown || event.kind == Kind::PointerMove || event.kind == Kind::PointerUp;
    if (pointerEvent && !console.following.empty()) {
        console.following.back().push_back(event);
        return true;
    }
    if (console.swallowedPointer == event.pointer) {
        if (event.kind == Kind::PointerUp) console.swallowedPointer.reset();
        return true;
    }
    const bool heldOne = console.heldPointer == event.pointer;
    switch (event.kind) {
        case Kind::PointerDown: {
            const bool cornerTap =
                !console.heldPointer && IsInCorner(event.position) && !(console.shown && Covers(event.position));
            if (!cornerTap) break;
            console.held.push_back(event);
            console.heldPointer = event.pointer;
            console.lastCornerTap = Time::UnscaledNow();
            if (++console.cornerTaps < CornerTaps) return true;
            console.held.clear();
            console.cornerTaps = 0;
            console.heldPointer.reset();
            console.swallowedPointer = event.pointer;
            Toggle(Tab::Options);
            return true;
        }
        case Kind::PointerMove:
            if (!heldOne) break;
            if (console.held.back().kind == Kind::PointerMove) console.held.pop_back();
            console.held.push_back(event);
            return true;
        case Kind::PointerUp:
            if (!heldOne) break;
            console.held.push_back(event);
            console.heldPointer.reset();
            return true;
        case Kind::Interrupt:
            // The player has gone: what was held is dropped whole, so the game holds no pointer it never sees let go.
            console.held.clear();
            console.cornerTaps = 0;
            console.heldPointer.reset();
            return false;
        default: return false;
    }
    if (console.held.empty()) return false;
    ReleaseHeld();
    console.following.push_back({event});
    return true;
}

/// Held taps that no quick tap follows are the game's.
void ReleaseLateCornerTaps() {
    State& console = *state;
    std::deque<std::vector<InputEvent>>& following = console.following;
    if (following.size() >= 2) {
        for (InputEvent& event : following.front()) Input::PostPastFilter(std::move(event));
        following.pop_front();
    }
    if (std::ranges::all_of(following, &std::vector<InputEvent>::empty)) {
        following.clear();
    } else {
        following.emplace_back();
    }
    if (!console.held.empty() && Time::UnscaledNow() - console.lastCornerTap > CornerTapGap) ReleaseHeld();
}

bool TakesKeyboard() {
    if (!state->shown || !state->context) return false;
    ImGui::SetCurrentContext(state->context);
    return ImGui::GetIO().WantTextInput;
}

/// Whether the event is the console's alone.
bool Filter(const InputEvent& event) {
    State& console = *state;
    if (HoldCornerTaps(event)) return true;
    switch (event.kind) {
        case Kind::KeyDown:
            if (event.key == Key::Backquote) {
                Toggle(Tab::Options);
                return true;
            }
            [[fallthrough]];
        case Kind::KeyRepeat:
            if (!TakesKeyboard()) return false;
            if (event.kind == Kind::KeyDown) console.keys.emplace_back(event.key, true);
            return true;
        case Kind::KeyUp:
            // The panel hears every release, so that no key it saw go down stays held in it.
            console.keys.emplace_back(event.key, false);
            return TakesKeyboard();
        case Kind::Text:
            if (!TakesKeyboard()) return false;
            console.typed.push_back(event.text);
            return true;
        case Kind::PointerDown:
            if (!console.shown || !Covers(event.position)) return false;
            console.capturedPointers.insert(event.pointer);
            console.mouse = event.position;
            console.buttonChanges.push_back(true);
            return true;
        case Kind::PointerMove:
            if (console.shown &&
                (event.pointer == InputEvent::Mouse || console.capturedPointers.contains(event.pointer)))
                console.mouse = event.position;
            return console.capturedPointers.contains(event.pointer);
        case Kind::PointerUp:
            if (!console.capturedPointers.erase(event.pointer)) return false;
            console.mouse = event.position;
            console.buttonChanges.push_back(false);
            return true;
        case Kind::Wheel:
            if (!console.shown || !Covers(event.position)) return false;
            console.wheel += event.wheel.y;
            return true;
        case Kind::Interrupt:
            console.swallowedPointer.reset();
            console.capturedPointers.clear();
            console.buttonChanges.push_back(false);
            return false;
    }
    return false;
}

std::string FontFile() { return Content::ReadYaml("canvas/fonts.yaml").Require("regular").Text(); }

void MakeContext() {
    State& console = *state;
    console.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The engine's keys stand at their own numbers in the key table.
    const std::pair<ImGuiKey_, Key> keys[] = {{ImGuiKey_Tab, Key::Tab},
                                              {ImGuiKey_LeftArrow, Key::Left},
                                              {ImGuiKey_RightArrow, Key::Right},
                                              {ImGuiKey_UpArrow, Key::Up},
                                              {ImGuiKey_DownArrow, Key::Down},
                                              {ImGuiKey_Home, Key::Home},
                                              {ImGuiKey_End, Key::End},
                                              {ImGuiKey_Delete, Key::Delete},
                                              {ImGuiKey_Backspace, Key::Backspace},
                                              {ImGuiKey_Space, Key::Space},
                                              {ImGuiKey_Enter, Key::Enter},
                                              {ImGuiKey_Escape, Key::Escape},
                                              {ImGuiKey_A, Key::A},
                                              {ImGuiKey_C, Key::C},
                                              {ImGuiKey_V, Key::V},
                                              {ImGuiKey_X, Key::X},
                                              {ImGuiKey_Z, Key::Z}};
    for (const auto& [slot, key] : keys) io.KeyMap[slot] = static_cast<int>(key);
    ConsolePanel::ApplyStyle();
}

/// The font follows the screen's height; its texture is made anew when that changes.
void FitFont() {
    State& console = *state;
    const float size = std::round(std::max(static_cast<float>(Screen::Height()) * FontShare, 13.0f));
    if (size == console.fontSize) return;
    console.fontSize = size;
    ImGuiIO& io = ImGui::GetIO();
    if (console.rendererReady) ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    io.Fonts->AddFontFromFileTTF(FontFile().c_str(), size, nullptr, io.Fonts->GetGlyphRangesCyrillic());
    io.Fonts->Build();
    if (console.rendererReady) ImGui_ImplOpenGL3_CreateFontsTexture();
}

void FeedInput() {
    State& console = *state;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
    io.MousePos = console.mouse.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX)
                                         : ImVec2(console.mouse.x, Screen::Height() - console.mouse.y);
    if (!console.buttonChanges.empty()) {
        console.buttonDown = console.buttonChanges.front();
        console.buttonChanges.pop_front();
    }
    io.MouseDown[0] = console.buttonDown;
    io.MouseWheel = std::exchange(console.wheel, 0.0f);
    for (const auto& [key, down] : console.keys) {
        if (key != Key::None) io.KeysDown[static_cast<int>(key)] = down;
    }
    console.keys.clear();
    io.KeyShift = Input::IsHeld(Key::Shift);
    for (const std::string& text : console.typed) io.AddInputCharactersUTF8(text.c_str());
    console.typed.clear();
}

/// Lays the panel out, each frame that it is shown, drawn or not.
void LayOut() {
    State& console = *state;
    ReleaseLateCornerTaps();
    if (!console.shown) return;
    ImGui::SetCurrentContext(console.context);
    FitFont();
    FeedInput();
    ImGui::NewFrame();
    ConsolePanel::Frame frame;
    ConsolePanel::Draw(frame);
    ImGui::Render();
    console.items = std::move(frame.items);
    console.windows = std::move(frame.windows);
    console.drawn = true;
    for (const std::function<void()>& action : frame.actions) action();
}

/// The back-end raises errors of its own on an ES context each frame: those are taken away, and errors pending from
/// before are raised again, so that whoever checks next finds what the game itself did.
void Render() {
    State& console = *state;
    if (!console.shown || !console.drawn || !ImGui::GetDrawData()) return;
    ImGui::SetCurrentContext(console.context);
    const std::vector<GLenum> pending = Gl::TakeErrors();
    if (!console.rendererReady) {
        ImGui_ImplOpenGL3_Init("#version 300 es");
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        console.rendererReady = true;
        // The frame was laid out before the font had its texture.
        ImDrawData& data = *ImGui::GetDrawData();
        for (int list = 0; list < data.CmdListsCount; list++) {
            for (ImDrawCmd& command : data.CmdLists[list]->CmdBuffer) {
                if (!command.TextureId) command.TextureId = ImGui::GetIO().Fonts->TexID;
            }
        }
    }
    Window::BindFrame();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    Gl::TakeErrors();
    Gl::RaiseAgain(pending);
}

void Keep(Log::Level level, const std::string& text) {
    State& console = *state;
    console.log.push_back({level, text});
    if (console.log.size() > MostLogLines) console.log.erase(console.log.begin());
    console.logGrew = true;
}

}  // namespace

void MakeAvailable() {
    State& console = *state;
    if (std::exchange(console.available, true)) return;
    Input::SetFilter(Filter);
    Log::AddListener(Keep);
}

bool IsAvailable() { return state->available; }

const std::vector<std::shared_ptr<ConsoleOptionContainer>>& Containers() { return state->containers; }

void Show(Tab tab, bool entryCode) {
    State& console = *state;
    if (!console.available) return;
    if (!console.context) MakeContext();
    console.tab = tab;
    console.entryCode = entryCode;
    console.shown = true;
    console.drawn = false;
    for (const auto& container : console.containers) container->RefreshAll();
    ConsolePanel::Opened();
}

void Hide() {
    State& console = *state;
    console.shown = false;
    console.drawn = false;
    console.items.clear();
    console.windows.clear();
    console.capturedPointers.clear();
    console.buttonChanges.clear();
    console.buttonDown = false;
}

bool IsShown() { return state->shown; }

Tab CurrentTab() { return state->tab; }

bool IsUnlocked() {
    if (state->unlocked || !state->entryCode) return true;
    const Ref<DebugConsoleSettings> settings = Resources::Load<DebugConsoleSettings>(SettingsAsset);
    return !settings || settings->entryCode.empty();
}

const std::vector<LogLine>& LogLines() { return state->log; }

const std::vector<DrawnItem>& DrawnItems() { return state->items; }

std::optional<Rect> PanelRect() {
    if (state->windows.empty()) return std::nullopt;
    return state->windows.front();
}

bool Covers(Vector2 point) {
    return std::ranges::any_of(state->windows, [&](const Rect& window) {
        return point.x >= window.x && point.x <= window.XMax() && point.y >= window.y && point.y <= window.YMax();
    });
}

bool HoldsTaps() { return !state->held.empty() || !state->following.empty(); }

namespace Detail {

void Add(std::shared_ptr<ConsoleOptionContainer> container, INotifyPropertyChanged* notifier) {
    if (notifier) {
        notifier->propertyChanged.SubscribeStatic(
            [weak = std::weak_ptr(container)](const void*, const PropertyChangedEventArgs& args) {
                if (const auto container = weak.lock()) container->OnPropertyChanged(args.propertyName);
            });
    }
    state->containers.push_back(std::move(container));
}

void SetTab(Tab tab) { state->tab = tab; }

bool TryUnlock(const std::string& code) {
    const Ref<DebugConsoleSettings> settings = Resources::Load<DebugConsoleSettings>(SettingsAsset);
    const std::string wanted = settings ? settings->entryCode : "";
    if (code == wanted) state->unlocked = true;
    return state->unlocked;
}

bool ConsumeLogGrowth() { return std::exchange(state->logGrew, false); }

}  // namespace Detail

REGISTER_SYSTEM(Phase::Layout, LayOut);
REGISTER_SYSTEM(Phase::DrawOverlay, Render);

}  // namespace Engine::DebugConsole
