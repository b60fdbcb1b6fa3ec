#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/core/Process.h"
#include "engine/core/Static.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Text.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/RendererCache.h"
#include "engine/render/WindowManager.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

namespace {

constexpr int BytesPerPixel = 4;
constexpr int MinWidth = 640;
constexpr int MinHeight = 360;
/// Characters in a line of a message window.
constexpr size_t MessageWidth = 80;
/// What a window manager's title bar and edges take beside the window, at most.
constexpr int DecorationAllowance = 48;  // px
/// The longest that a window's events go unread before a frame reads them between its draws: well under what a player
/// notices, and under what one program takes to compile.
constexpr double LongestUnread = 0.05;  // s

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("Cannot {}: {}", what, SDL_GetError()));
}

/// Everything that exists only while the window is open.
struct Display {
    ~Display() {
        for (GLsync fence : {drawn, drawnBefore}) {
            if (fence) glDeleteSync(fence);
        }
        hiddenFrame.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (hasVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Window::Options options;
    bool hasVideo = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::optional<Gl::Framebuffer> hiddenFrame;  ///< Stands in for the back buffer, whose size would be fixed.
    bool presenting = false;                     ///< A frame was presented and is not shown yet.
    GLsync drawn = nullptr;                      ///< Signalled once the device has drawn the hidden frame presented.
    GLsync drawnBefore = nullptr;  ///< The same for the frame before, which the one presented may be drawn behind.
    Stopwatch sinceEventsRead = Stopwatch::Wall();
    glm::ivec2 frame{1};  ///< A visible window's size as its events were last read, which the frame is drawn at.
    /// Where the window stood before it was laid over the whole screen by hand, for want of a window manager.
    std::optional<SDL_Rect> laidOver;
};

Static<Display> display;

/// Up to so many processors a frame of the software renderer waits on its rasterising threads, while the thread that
/// draws spends most of it waiting for them: on four, the heaviest battle keeps it on a processor for 4.5 ms of an
/// 8 ms frame at the low level and 5.5 ms of a 17 ms one at the high (`scripts/split-drawing`). There they rasterise
/// on every processor, the one that the thread that draws leaves idle included. On more, the frame waits on the thread
/// that draws, which with every processor busy rasterising is the one pushed aside.
constexpr int RasterisingOnEveryProcessorUpTo = 8;

/// The software renderer rasterises on as many threads of its own as the process may use processors, unless whoever
/// starts the game has chosen how many; beyond a few processors it is given one fewer.
void ShareTheProcessorsWithTheRenderer() {
    const int processors = Process::Processors();
    const int threads = processors <= RasterisingOnEveryProcessorUpTo ? processors : processors - 1;
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

/// A window larger than the desktop's free area hangs off the screen with its controls and title bar out of reach: it
/// is made as much smaller as it must be to fit with its decoration, keeping its shape.
glm::ivec2 FittedToDesktop(glm::ivec2 size) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
    const glm::vec2 room(desktop.w - DecorationAllowance, desktop.h - DecorationAllowance);
    const float scale = std::min({1.0f, room.x / static_cast<float>(size.x), room.y / static_cast<float>(size.y)});
    return glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(MinWidth, MinHeight));
}

/// A window that opens full-screen is shown once it is, by `Window::SetFullscreen`: where no window manager would grant
/// that state, the window is laid over the screen itself, as F11 does.
Uint32 WindowFlags(const Window::Options& options) {
    if (!options.visible) return SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    return SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_HIDDEN : 0);
}

glm::ivec2 FrameSize() {
    if (Window::IsOpen() && display->options.visible) return display->frame;
    return {display->options.width, display->options.height};
}

/// Binds the frame to draw into, leaving a frame presented as it is.
void BindFrameAsIs() {
    Window::Open();
    const glm::ivec2 size = FrameSize();
    if (display->options.visible) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        return;
    }
    std::optional<Gl::Framebuffer>& frame = display->hiddenFrame;
    if (!frame || frame->Width() != size.x || frame->Height() != size.y) frame.emplace(size.x, size.y, 1);
    frame->Bind();
}

/// A hidden frame is seen by no one, and the device draws what it is given in turn: the next frame may be drawn into it
/// while the device is still drawing the one presented, once it has finished the one before. The thread that draws
/// then gathers and hands over the next frame's first parts while the device is busy with the end of the last, which
/// it goes on to without a pause, where waiting for the frame would leave each of them idle in turn.
void LetThePresentedFrameBeDrawnBehind() {
    Display& shown = *display;
    if (!std::exchange(shown.presenting, false)) return;
    if (shown.drawnBefore) {
        glClientWaitSync(shown.drawnBefore, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(shown.drawnBefore);
    }
    shown.drawnBefore = std::exchange(shown.drawn, nullptr);
}

}  // namespace

void Picture::Save(const std::filesystem::path& file) const {
    // Only PNG is written: a picture under another name would not be what its name says.
    if (Text::ToLower(file.extension().string()) != ".png")
        throw std::runtime_error(file.string() + ": a picture is saved as PNG, named .png");
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 8 * BytesPerPixel,
                                           width * BytesPerPixel, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    // The file is written here rather than by the image library, which does not tell of a write that the disk
    // refused: a picture that a full disk cut short would pass for saved.
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    if (!surface || !sink) {
        if (sink) SDL_FreeRW(sink);
        Fail(fmt::format("save {}", file.string()));
    }
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* context, const void* bytes, size_t size, size_t count) {
        static_cast<std::string*>(context->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* context) {
        SDL_FreeRW(context);
        return 0;
    };
    if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0) Fail(fmt::format("save {}", file.string()));
    std::ofstream out(file, std::ios::binary);
    if (!out.write(png.data(), std::ssize(png)).flush()) throw std::runtime_error("Cannot write " + file.string());
}

bool Window::ShowMessage(const std::string& title, const std::string& text) {
    SDL_Window* over = IsOpen() ? display->window : nullptr;
    // The message box breaks lines only where the text does: a long one would run off the screen.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), Text::Wrap(text, MessageWidth).c_str(),
                                    over) == 0;
}

void Window::Configure(const Options& options) { display->options = options; }

void Window::Open() {
    if (IsOpen()) return;
    const Options& options = display->options;
    if (!options.visible) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.visible ? "0" : "1");
    ShareTheProcessorsWithTheRenderer();
    RendererCache::TurnOffWhereThereIsNoRoom();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("reach a display");
    display->hasVideo = true;
    // Left to itself, SDL falls back on a window that nobody can see.
    const bool unseen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (unseen && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        throw std::runtime_error("There is no display to show the game on");

    RequestContext();
    // A hidden window's frames are drawn into the hidden frame: its own buffers, which the renderer holds whole in
    // memory from the start, are never drawn into, so they are made as small as they can be.
    const glm::ivec2 created =
        options.visible ? FittedToDesktop(glm::ivec2(options.width, options.height)) : glm::ivec2(1);
    display->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, created.x,
                                       created.y, WindowFlags(options));
    if (!display->window) Fail("open the window");
    if (options.visible) SDL_SetWindowMinimumSize(display->window, MinWidth, MinHeight);
    display->context = SDL_GL_CreateContext(display->window);
    if (!display->context) Fail("start OpenGL ES 3.0");
    if (options.visible) SDL_GL_SetSwapInterval(1);
    if (options.visible && options.fullscreen) {
        SetFullscreen(true);
        SDL_ShowWindow(display->window);
    }
    TakeSize();
}

bool Window::IsOpen() { return display.Exists() && display->context != nullptr; }

int Window::Width() { return FrameSize().x; }

int Window::Height() { return FrameSize().y; }

void Window::TakeSize() {
    if (IsOpen() && display->options.visible)
        SDL_GL_GetDrawableSize(display->window, &display->frame.x, &display->frame.y);
}

void Window::ResizeIfHidden(int width, int height) {
    if (display->options.visible) return;
    display->options.width = width;
    display->options.height = height;
}

void Window::Resize(int width, int height) {
    if (IsOpen() && display->options.visible) {
        SDL_SetWindowSize(display->window, width, height);
        return TakeSize();
    }
    display->options.width = width;
    display->options.height = height;
}

bool Window::IsSoftwareRendered() {
    if (!IsOpen() || !display->options.visible) return false;
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

bool Window::IsFullscreen() { return display->options.fullscreen; }

void Window::SetFullscreen(bool fullscreen) {
    display->options.fullscreen = fullscreen;
    if (!IsOpen() || !display->options.visible) return;
    SDL_Window* window = display->window;
    std::optional<SDL_Rect>& laidOver = display->laidOver;
    if (!fullscreen && laidOver) {
        SDL_SetWindowSize(window, laidOver->w, laidOver->h);
        SDL_SetWindowPosition(window, laidOver->x, laidOver->y);
        laidOver.reset();
        return;
    }
    const bool isFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_Rect screen;
    if (fullscreen && !isFullscreen && !laidOver && !WindowManager::IsRunning(window) &&
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) == 0) {
        // Nobody would grant the state: the window is laid over the whole screen itself, and put back on leaving.
        SDL_Rect before;
        SDL_GetWindowPosition(window, &before.x, &before.y);
        SDL_GetWindowSize(window, &before.w, &before.h);
        laidOver = before;
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
        return;
    }
    if (!laidOver) SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::BindFrame() {
    if (IsOpen() && !display->options.visible) {
        LetThePresentedFrameBeDrawnBehind();
    } else {
        ShowPresented();
    }
    BindFrameAsIs();
}

void Window::Present() {
    if (!IsOpen()) return;
    Display& shown = *display;
    if (!shown.options.visible) {
        if (shown.drawn) glDeleteSync(shown.drawn);
        shown.drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    Gl::HandOver();
    shown.presenting = true;
}

void Window::ShowPresented() {
    if (!IsOpen()) return;
    Display& shown = *display;
    const bool presenting = std::exchange(shown.presenting, false);
    if (shown.options.visible) {
        if (presenting) SDL_GL_SwapWindow(shown.window);
        return;
    }
    for (GLsync* fence : {&shown.drawnBefore, &shown.drawn}) {
        if (!*fence) continue;
        glClientWaitSync(*fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(std::exchange(*fence, nullptr));
    }
}

void Window::KeepAnswering() {
    if (!IsOpen() || !display->options.visible || display->sinceEventsRead.Seconds() < LongestUnread) return;
    SDL_PumpEvents();
    // A resize read now is taken by the next frame's input, as the frame goes on at the size it began with.
    display->sinceEventsRead = Stopwatch::Wall();
    FrameCounters::Current().eventReads++;
}

void Window::EventsRead() {
    if (IsOpen()) display->sinceEventsRead = Stopwatch::Wall();
}

Picture Window::Capture() {
    BindFrameAsIs();
    Picture picture{.width = Width(), .height = Height()};
    const size_t rowBytes = static_cast<size_t>(picture.width) * BytesPerPixel;
    std::vector<uint8_t> bottomUp(rowBytes * picture.height);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

    picture.rgba.resize(bottomUp.size());
    for (int row = 0; row < picture.height; row++) {
        std::copy_n(&bottomUp[(picture.height - 1 - row) * rowBytes], rowBytes, &picture.rgba[row * rowBytes]);
    }
    // Blending leaves its own values in the alpha channel.
    for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += BytesPerPixel) picture.rgba[alpha] = 255;
    return picture;
}

}  // namespace Engine
