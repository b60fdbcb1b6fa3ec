#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <sched.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Screen.h"
#include "engine/core/Static.h"
#include "engine/core/Stopwatch.h"
#include "engine/input/Input.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/Quality.h"
#include "engine/render/gl/Gl.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/TemporaryFolder.h"

using namespace Engine;

TEST(Window, DrawsWithoutADisplayAndReadsBackTopRowFirst) {
    Window::Configure({.width = 8, .height = 4});
    EXPECT_FALSE(Window::IsOpen());
    {
        const Gl::Program upperHalf(
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 9 : -1, gl_VertexID == 2 ? 9 : 0, 0, 1); }",
            "out vec4 color; void main() { color = vec4(1, 0, 0, 1); }");
        Window::BindFrame();
        glClear(GL_COLOR_BUFFER_BIT);
        upperHalf.Use();
        Gl::DrawTriangles(0, 3);
    }
    const Picture picture = Window::Capture();
    EXPECT_EQ(picture.rgba.front(), 255);
    EXPECT_EQ(picture.rgba[picture.rgba.size() - 4], 0);
    EXPECT_EQ(FrameCounters::Current().triangles, 1);
    DestroyStatics();
}

// Presenting returns while the device may still be drawing; the frame must stay readable until the next one is bound,
// and showing it twice, or with nothing presented, must not disturb the device.
TEST(Window, APresentedFrameCanBeReadUntilTheNextIsBound) {
    Window::Configure({.width = 4, .height = 4});
    {
        const Gl::Program everywhere(
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }",
            "uniform vec4 tint; out vec4 color; void main() { color = tint; }");
        const auto present = [&](glm::vec4 tint) {
            Window::BindFrame();
            everywhere.Use();
            everywhere.Set("tint", tint);
            Gl::DrawTriangles(0, 3);
            Window::Present();
            const Picture picture = Window::Capture();
            return std::array{picture.rgba[0], picture.rgba[1], picture.rgba[2]};
        };
        using Rgb = std::array<uint8_t, 3>;
        EXPECT_EQ(present(glm::vec4(0, 0, 1, 1)), (Rgb{0, 0, 255}));
        Window::Present();
        EXPECT_EQ(present(glm::vec4(0, 1, 0, 1)), (Rgb{0, 255, 0})) << "presented twice before the next frame";
        Window::ShowPresented();
        Window::ShowPresented();
        EXPECT_EQ(Window::Capture().rgba[1], 255) << "shown, and still there";
        EXPECT_TRUE(Gl::TakeErrors().empty());
    }
    DestroyStatics();
}

// A value that a uniform holds already is not sent again; every other one must reach the picture at once, and each
// program keeps its own while another is in use.
TEST(Window, AProgramsUniformsTakeEachNewValueAndKeepItWhileOthersDraw) {
    Window::Configure({.width = 4, .height = 4});
    {
        constexpr std::string_view Everywhere =
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }";
        constexpr std::string_view Tinted =
            "uniform vec4 tint; uniform float strength; out vec4 color; void main() { color = tint * strength; }";
        const Gl::Program first(Everywhere, Tinted), second(Everywhere, Tinted);
        const auto drawn = [&](const Gl::Program& program) {
            Window::BindFrame();
            program.Use();
            Gl::DrawTriangles(0, 3);
            const Picture picture = Window::Capture();
            return std::array{picture.rgba[0], picture.rgba[1], picture.rgba[2]};
        };
        using Rgb = std::array<uint8_t, 3>;
        first.Use();
        first.Set("tint", glm::vec4(1, 0, 0, 1));
        first.Set("strength", 1.0f);
        EXPECT_EQ(drawn(first), (Rgb{255, 0, 0}));
        first.Set("tint", glm::vec4(0, 0, 1, 1));
        EXPECT_EQ(drawn(first), (Rgb{0, 0, 255}));
        first.Set("tint", glm::vec4(1, 0, 0, 1));
        first.Set("strength", 1.0f);
        EXPECT_EQ(drawn(first), (Rgb{255, 0, 0})) << "the value before the last one";

        second.Use();
        second.Set("tint", glm::vec4(0, 1, 0, 1));
        second.Set("strength", 0.0f);
        EXPECT_EQ(drawn(second), (Rgb{0, 0, 0}));
        second.Set("strength", 1.0f);
        EXPECT_EQ(drawn(second), (Rgb{0, 255, 0}));
        EXPECT_EQ(drawn(first), (Rgb{255, 0, 0})) << "the first keeps its own";
        first.Set("missing", 1.0f);
        EXPECT_TRUE(Gl::TakeErrors().empty());
    }
    DestroyStatics();
}

namespace {

/// How many threads of this process have a name that `matches`.
int ThreadsNamed(const std::function<bool(const std::string&)>& matches) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream name(task.path() / "comm");
        std::string line;
        if (std::getline(name, line) && matches(line)) count++;
    }
    return count;
}

/// How many threads of this process the software renderer runs to rasterise.
int RasterThreads() {
    return ThreadsNamed([](const std::string& name) { return name.starts_with("llvmpipe"); });
}

}  // namespace

// The renderer takes the calls onto a thread of its own only for the words it knows; for any other it warns and makes
// them on the caller's, and the draws must then go on as without it.
TEST(Window, TheCallsAreTakenForQueuedOnlyWhereTheRendererQueuesThem) {
    const char* const given = std::getenv("mesa_glthread");
    const std::optional<std::string> before = given ? std::optional<std::string>(given) : std::nullopt;
    // The renderer names its thread after the process, cut short, and "gl0".
    const auto rendererThreads = [] {
        return ThreadsNamed([](const std::string& name) { return name.ends_with("gl0"); });
    };
    for (const char* value : {"true", "false", "1", "yes"}) {
        SCOPED_TRACE(value);
        setenv("mesa_glthread", value, 1);
        Window::Configure({.width = 64, .height = 64});
        Window::BindFrame();
        EXPECT_EQ(Gl::CallsQueued(), rendererThreads() > 0);
        DestroyStatics();
    }
    if (before) {
        setenv("mesa_glthread", before->c_str(), 1);
    } else {
        unsetenv("mesa_glthread");
    }
}

// A part handed over while the device is still drawing the one before would only wait behind it, and a renderer with
// room for few parts would make the next draw wait on the thread that runs the game. Where the renderer makes the calls
// on a thread of its own, that thread waits instead, and asking how far the device has come would make this one wait
// for it: there each part is handed over as it is due.
TEST(Window, TheDrawsHandOverAPartOnlyOnceTheDeviceHasDrawnTheOneBefore) {
    setenv("mesa_glthread", "false", 1);
    Window::Configure({.width = 256, .height = 256});
    {
        // The first triangle of each call covers the frame, slowly; the others cover nothing.
        const Gl::Program slow(
            "void main() { int corner = gl_VertexID < 3 ? gl_VertexID : 0;"
            " gl_Position = vec4(corner == 1 ? 3 : -1, corner == 2 ? 3 : -1, gl_VertexID < 3 ? 0 : 2, 1); }",
            "uniform int rounds; out vec4 color; void main() { float value = gl_FragCoord.x;"
            " for (int i = 0; i < rounds; i++) value = fract(value * 1.37 + 0.1); color = vec4(value); }");
        Window::BindFrame();
        slow.Use();
        slow.Set("rounds", 1000000);
        // The device takes a few tenths of a second over the first part; a busy machine may keep this thread from its
        // processor for as long, so it is given three tries to find the device still drawing.
        int heldBack = 0;
        for (int attempt = 0; attempt < 3 && heldBack == 0; attempt++) {
            const int before = FrameCounters::Current().handOvers;
            Gl::DrawTriangles(0, 3 * 2000);
            EXPECT_EQ(FrameCounters::Current().handOvers, before + 1) << "nothing was handed over before";
            Gl::DrawTriangles(0, 3 * 2000);
            if (FrameCounters::Current().handOvers == before + 1) heldBack++;
            glFinish();
            Gl::DrawTriangles(3, 3);
            EXPECT_EQ(FrameCounters::Current().handOvers, before + 2) << "the device has caught up";
            glFinish();
        }
        EXPECT_GE(heldBack, 1) << "a part was handed over while the device was still drawing the first";
        EXPECT_TRUE(Gl::TakeErrors().empty());
    }
    DestroyStatics();

    setenv("mesa_glthread", "true", 1);
    Window::Configure({.width = 256, .height = 256});
    {
        const Gl::Program slow(
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }",
            "uniform int rounds; out vec4 color; void main() { float value = gl_FragCoord.x;"
            " for (int i = 0; i < rounds; i++) value = fract(value * 1.37 + 0.1); color = vec4(value); }");
        Window::BindFrame();
        slow.Use();
        slow.Set("rounds", 100000);
        const int before = FrameCounters::Current().handOvers;
        for (int part = 1; part <= 3; part++) {
            Gl::DrawTriangles(0, 3 * 2000);
            EXPECT_EQ(FrameCounters::Current().handOvers, before + part) << "part " << part;
        }
        Gl::DrawTriangles(0, 3 * 1999);
        EXPECT_EQ(FrameCounters::Current().handOvers, before + 3) << "a part not yet due";
        // The count is the level's, read at each draw: a level changed while a frame is drawn holds from its next draw.
        Quality::SetLevel(Quality::Low);
        Gl::DrawTriangles(3, 3 * 6000);
        EXPECT_EQ(FrameCounters::Current().handOvers, before + 3) << "the low level hands over nothing before the end";
        Quality::SetLevel(Quality::High);
        Gl::DrawTriangles(3, 3);
        EXPECT_EQ(FrameCounters::Current().handOvers, before + 4) << "back on the high level";
        glFinish();
        EXPECT_TRUE(Gl::TakeErrors().empty());
    }
    DestroyStatics();
    unsetenv("mesa_glthread");
}

// Were the next frame bound only once the device had drawn the last, the thread that draws would wait through the end
// of each frame and the device through the start of the next; but it must not run more than a frame ahead of the
// device, and showing waits for every frame.
TEST(Window, AHiddenFrameIsDrawnBehindTheNextOneButNeverTwoBehind) {
    Window::Configure({.width = 256, .height = 256});
    {
        const Gl::Program slow(
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }",
            "uniform int rounds; out vec4 color; void main() { float value = gl_FragCoord.x;"
            " for (int i = 0; i < rounds; i++) value = fract(value * 1.37 + 0.1); color = vec4(value); }");
        const auto drawAndPresent = [&](int rounds) {
            slow.Use();
            slow.Set("rounds", rounds);
            Gl::DrawTriangles(0, 3);
            Window::Present();
            return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        };
        const auto drawn = [](GLsync fence) { return glClientWaitSync(fence, 0, 0) != GL_TIMEOUT_EXPIRED; };
        // The device takes a few tenths of a second over the slow frame, and a busy machine may keep this thread from
        // its processor for as long: it is given three tries to find the device still drawing it.
        int behind = 0;
        for (int attempt = 0; attempt < 3 && behind == 0; attempt++) {
            Window::BindFrame();
            const GLsync slowFrame = drawAndPresent(1000000);
            Window::BindFrame();
            if (!drawn(slowFrame)) behind++;
            const GLsync quickFrame = drawAndPresent(1);
            Window::BindFrame();
            EXPECT_TRUE(drawn(slowFrame)) << "a frame was bound two behind the device";
            Window::ShowPresented();
            EXPECT_TRUE(drawn(quickFrame)) << "shown, yet not drawn";
            for (GLsync fence : {slowFrame, quickFrame}) glDeleteSync(fence);
        }
        EXPECT_GE(behind, 1) << "the next frame was bound only once the device had drawn the one presented";
        EXPECT_TRUE(Gl::TakeErrors().empty());
    }
    DestroyStatics();
}

namespace {

/// The same once it has come to `expected`, or after two seconds: a thread just started names itself only once it
/// runs, and one of a context just closed may still be ending, which on a busy machine can take a while.
int RasterThreadsOnceSettledAt(int expected) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int count = RasterThreads();
    while (count != expected && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        count = RasterThreads();
    }
    return count;
}

}  // namespace

// On few processors the frame waits on the renderer's threads and the one that draws is mostly idle; on many the frame
// waits on the thread that draws, which needs a processor to itself.
TEST(Window, GivesTheRendererEveryProcessorUpToEightAndOneFewerBeyondUnlessItIsToldOtherwise) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    const int processors = CPU_COUNT(&allowed);
    const int expected = processors <= 8 ? processors : processors - 1;
    unsetenv("LP_NUM_THREADS");
    Window::Configure({.width = 4, .height = 4});
    Window::Open();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), std::to_string(expected).c_str());
    EXPECT_EQ(RasterThreadsOnceSettledAt(expected), expected);
    DestroyStatics();

    setenv("LP_NUM_THREADS", "2", 1);
    Window::Configure({.width = 4, .height = 4});
    Window::Open();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "2");
    EXPECT_EQ(RasterThreadsOnceSettledAt(2), 2);
    DestroyStatics();
}

// A frame that takes long to draw, as one that compiles programs does on an empty cache, reads the window's events
// between its draws, so that the window does not stand frozen for the desktop; a quick frame leaves them to the next
// frame's input.
TEST(Window, AFrameLongInDrawingReadsTheEventsBetweenItsDraws) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window::Configure({.width = 64, .height = 64, .visible = true});
    {
        const Gl::Program everywhere(
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }",
            "out vec4 color; void main() { color = vec4(1); }");
        Window::BindFrame();
        everywhere.Use();
        FrameCounters& counters = FrameCounters::Current();
        // A loaded machine may hold the thread still for longer than the window waits between two of these calls, so
        // each case counts the reads of an attempt whose draws all came well within that wait.
        const auto readsOfAQuickAttempt = [&](const auto& before) {
            for (int attempt = 0; attempt < 20; attempt++) {
                before();
                counters = {};
                const Stopwatch drawing = Stopwatch::Wall();
                Gl::DrawTriangles(0, 3);
                Gl::DrawTriangles(0, 3);
                if (drawing.Seconds() < 0.02) return counters.eventReads;
            }
            ADD_FAILURE() << "no attempt drew within 20 ms";
            return -1;
        };
        EXPECT_EQ(readsOfAQuickAttempt([] { Window::EventsRead(); }), 0);
        // Past the wait the first draw reads them, and the second, soon after, does not again. What the system had
        // for the window meanwhile, as a close would be, is then in the queue.
        EXPECT_EQ(readsOfAQuickAttempt([] {
                      raise(SIGTERM);
                      std::this_thread::sleep_for(std::chrono::milliseconds(80));
                  }),
                  1);
        EXPECT_TRUE(SDL_HasEvent(SDL_QUIT)) << "left unread in a long frame";
    }
    DestroyStatics();
    unsetenv("SDL_VIDEODRIVER");
}

namespace {

/// Runs `test` on the game, one frame after it opened a visible window of 640x360 on the display that shows nothing.
template <class Test>
void InAVisibleWindow(Test test) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const TemporaryFolder data;
    {
        Application application({.dataFolder = data.Path(), .headless = false});
        Window::Configure({.width = 640, .height = 360, .visible = true});
        Window::Open();
        Screen::SetSize(Window::Width(), Window::Height());
        application.RunFrame(1.0f / 60);
        test(application);
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

// A resize that a long frame reads between its draws changes the window at once, but the frame goes on at the size it
// began with, framebuffers, viewport and read-back alike; the next frame's input takes the new size for the frame and
// for the screen's layout together.
TEST(Window, AFrameIsDrawnWholeAtTheSizeItBeganWithWhenTheWindowIsResizedMeanwhile) {
    InAVisibleWindow([](Application& application) {
        const glm::ivec2 began(Window::Width(), Window::Height());
        const glm::ivec2 resized = began + glm::ivec2(160, 90);
        const auto frame = [] {
            Window::BindFrame();
            std::array<GLint, 4> viewport{};
            glGetIntegerv(GL_VIEWPORT, viewport.data());
            const Picture picture = Window::Capture();
            return std::array{Window::Width(), Window::Height(), viewport[2],     viewport[3],
                              picture.width,   picture.height,   Screen::Width(), Screen::Height()};
        };
        using Sizes = std::array<int, 8>;
        const Gl::Program everywhere(
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }",
            "out vec4 color; void main() { color = vec4(1); }");
        Window::BindFrame();
        everywhere.Use();
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), resized.x, resized.y);
        // Long enough in drawing for the frame to read the window's events between its draws.
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        FrameCounters::Current() = {};
        Gl::DrawTriangles(0, 3);
        ASSERT_EQ(FrameCounters::Current().eventReads, 1);
        EXPECT_EQ(frame(), (Sizes{began.x, began.y, began.x, began.y, began.x, began.y, began.x, began.y}))
            << "the frame under way";
        application.RunFrame(1.0f / 60);
        EXPECT_EQ(frame(),
                  (Sizes{resized.x, resized.y, resized.x, resized.y, resized.x, resized.y, resized.x, resized.y}))
            << "the next frame";
    });
}

namespace {

/// Queues a press or a release of the left mouse button at window pixels, as the desktop would.
void PushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button = {.type = type,
                    .windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow()),
                    .button = SDL_BUTTON_LEFT,
                    .state = Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                    .x = x,
                    .y = y};
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

std::vector<glm::vec2> PositionsOfTheFramesEvents() {
    std::vector<glm::vec2> positions;
    for (const InputEvent& event : Input::Events()) positions.push_back(event.position);
    return positions;
}

}  // namespace

// A click is made on the picture as it stood, so one queued before a resize is read by a frame at the size before, on
// the screen as it was laid out then, and lands where it was made; the resize is the next frame's, and what comes after
// it the frame's after that, once the screen is laid out at the new size, which scales it.
TEST(Window, APointerEventQueuedBeforeAResizeIsReadAtTheSizeItWasMadeAt) {
    InAVisibleWindow([](Application& application) {
        PushButton(SDL_MOUSEBUTTONDOWN, 160, 90);
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1280, 720);
        PushButton(SDL_MOUSEBUTTONUP, 320, 180);
        application.RunFrame(1.0f / 60);
        EXPECT_EQ(PositionsOfTheFramesEvents(), (std::vector<glm::vec2>{{160.5f, 269.5f}}));
        EXPECT_EQ(Screen::Size(), glm::vec2(640, 360));
        EXPECT_EQ(glm::ivec2(Window::Width(), Window::Height()), glm::ivec2(640, 360));
        application.RunFrame(1.0f / 60);
        EXPECT_EQ(PositionsOfTheFramesEvents(), std::vector<glm::vec2>());
        EXPECT_EQ(Screen::Size(), glm::vec2(1280, 720));
        EXPECT_EQ(glm::ivec2(Window::Width(), Window::Height()), glm::ivec2(1280, 720));
        application.RunFrame(1.0f / 60);
        EXPECT_EQ(PositionsOfTheFramesEvents(), (std::vector<glm::vec2>{{320.5f, 539.5f}}));
    });
}

// A window resized again and again under a pointer that clicks every frame is laid out at a size that it had a frame
// before at most.
TEST(Window, AWindowResizedUnderAPointerThatClicksEveryFrameIsFollowed) {
    InAVisibleWindow([](Application& application) {
        glm::vec2 before(Window::Width(), Window::Height());
        for (const glm::vec2& size : {glm::vec2(800, 450), glm::vec2(960, 540), glm::vec2(1120, 630)}) {
            PushButton(SDL_MOUSEBUTTONDOWN, 10, 10);
            PushButton(SDL_MOUSEBUTTONUP, 10, 10);
            SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), int(size.x), int(size.y));
            application.RunFrame(1.0f / 60);
            EXPECT_TRUE(Screen::Size() == before || Screen::Size() == size) << size.x;
            before = size;
        }
    });
}

namespace {

/// A button of 120x80 in the lower right corner of the screen, which counts its clicks; the frame after it was made
/// has laid it out.
class CornerButton {
public:
    explicit CornerButton(Application& application) {
        _canvas->Add<Canvas>();
        const Ref<SceneObject> corner =
            SceneObject::Create("Corner", _canvas->GetTransform(), std::make_unique<RectTransform>());
        const Ref<RectTransform> rect = corner->Get<RectTransform>();
        rect->SetAnchors({1, 0}, {1, 0});
        rect->SetPivot({1, 0});
        rect->SetSize({120, 80});
        corner->Add<Image>();
        corner->Add<Button>()->OnClick.SubscribeStatic([this] { _clicks++; });
        application.RunFrame(1.0f / 60);
    }
    ~CornerButton() { DestroyNow(_canvas); }

    int Clicks() const { return _clicks; }
    /// Its middle, in the pixels of a window of that size.
    static glm::ivec2 MiddleAt(glm::ivec2 windowSize) { return windowSize - glm::ivec2(60, 40); }

private:
    Ref<SceneObject> _canvas = SceneObject::Create("Canvas", nullptr, std::make_unique<RectTransform>());
    int _clicks = 0;
};

void ResizeTo(glm::ivec2 size) { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size.x, size.y); }

}  // namespace

// A button in a corner of the screen is clicked just before the window grows away from it or shrinks past it, or just
// after, where the resize has taken it: each click reaches the button on the screen that it was made on.
TEST(Window, AClickQueuedBeforeOrAfterAResizeReachesTheButtonThatItWasMadeOn) {
    InAVisibleWindow([](Application& application) {
        struct Case {
            glm::ivec2 began, resized;
        };
        for (const bool clickedAfter : {false, true}) {
            for (const auto& [began, resized] : {Case{{640, 360}, {1280, 720}}, Case{{1280, 720}, {640, 360}}}) {
                SCOPED_TRACE(fmt::format("clicked {} {}x{} became {}x{}", clickedAfter ? "after" : "before", began.x,
                                         began.y, resized.x, resized.y));
                ResizeTo(began);
                // Long enough that a click where the last case's button stood is not the second of a double tap.
                application.RunFrame(EventSystem::DoubleTapSeconds);
                ASSERT_EQ(Screen::Size(), glm::vec2(began));
                const CornerButton button(application);

                if (clickedAfter) ResizeTo(resized);
                const glm::ivec2 at = CornerButton::MiddleAt(clickedAfter ? resized : began);
                PushButton(SDL_MOUSEBUTTONDOWN, at.x, at.y);
                PushButton(SDL_MOUSEBUTTONUP, at.x, at.y);
                if (!clickedAfter) ResizeTo(resized);
                for (int frame = 0; frame < 3; frame++) application.RunFrame(1.0f / 60);
                EXPECT_EQ(button.Clicks(), 1);
                EXPECT_EQ(Screen::Size(), glm::vec2(resized));
            }
        }
    });
}

// A press on a button, then a resize that moves the button, then a release where the button has gone: the release is
// found on the screen at its new size, and clicks the button that it was pressed on.
TEST(Window, APressAndAReleaseOnEitherSideOfAResizeClickTheButtonWhereEachWasMade) {
    InAVisibleWindow([](Application& application) {
        const CornerButton button(application);
        const glm::ivec2 began(640, 360), resized(1280, 720);
        const glm::ivec2 pressed = CornerButton::MiddleAt(began), released = CornerButton::MiddleAt(resized);
        PushButton(SDL_MOUSEBUTTONDOWN, pressed.x, pressed.y);
        ResizeTo(resized);
        PushButton(SDL_MOUSEBUTTONUP, released.x, released.y);
        for (int frame = 0; frame < 3; frame++) application.RunFrame(1.0f / 60);
        EXPECT_EQ(button.Clicks(), 1);
    });
}

// Each frame's pointer events were all made at the size that the frame's input finds their targets at: the size that
// the last frame laid the screen out at. Here a drag across a resize, and a click after each of two resizes queued
// in one frame, of which the window keeps only the last.
TEST(Window, NoFrameReadsThePointersEventsOfTwoSizes) {
    InAVisibleWindow([](Application& application) {
        const auto push = [](Uint32 type, int x, int y) {
            if (type != SDL_MOUSEMOTION) return PushButton(type, x, y);
            SDL_Event event{};
            event.motion = {.type = SDL_MOUSEMOTION,
                            .windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow()),
                            .state = SDL_BUTTON_LMASK,
                            .x = x,
                            .y = y};
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        };
        // The screen's size that each frame laid out at, and its pointer's events, in screen pixels.
        struct Frame {
            glm::vec2 laidOutAt;
            std::vector<glm::vec2> positions;
            bool operator==(const Frame&) const = default;
        };
        const auto frames = [&](int count) {
            std::vector<Frame> read;
            for (int frame = 0; frame < count; frame++) {
                const glm::vec2 laidOutAt = Screen::Size();
                application.RunFrame(1.0f / 60);
                read.push_back({laidOutAt, PositionsOfTheFramesEvents()});
            }
            return read;
        };

        push(SDL_MOUSEBUTTONDOWN, 100, 100);
        push(SDL_MOUSEMOTION, 120, 100);
        ResizeTo({800, 450});
        push(SDL_MOUSEMOTION, 140, 100);
        push(SDL_MOUSEBUTTONUP, 140, 100);
        EXPECT_EQ(frames(3), (std::vector<Frame>{{{640, 360}, {{100.5f, 259.5f}, {120.5f, 259.5f}}},
                                                 {{640, 360}, {}},
                                                 {{800, 450}, {{140.5f, 349.5f}, {140.5f, 349.5f}}}}))
            << "a drag";

        ResizeTo({1024, 576});
        push(SDL_MOUSEBUTTONDOWN, 10, 10);
        push(SDL_MOUSEBUTTONUP, 10, 10);
        ResizeTo({1280, 720});
        push(SDL_MOUSEBUTTONDOWN, 20, 20);
        push(SDL_MOUSEBUTTONUP, 20, 20);
        // The click between the two resizes was made on the picture laid out at 800x450, the last that was drawn, and
        // is read on it.
        EXPECT_EQ(frames(3), (std::vector<Frame>{{{800, 450}, {{10.5f, 439.5f}, {10.5f, 439.5f}}},
                                                 {{800, 450}, {}},
                                                 {{1280, 720}, {{20.5f, 699.5f}, {20.5f, 699.5f}}}}))
            << "two resizes";
    });
}
