#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

/// A frame read back from the graphics device.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< Four bytes a pixel, top row first.

    /// Writes a PNG file, making its folder if need be; throws if it cannot.
    void Save(const std::filesystem::path& file) const;
};

/// The game's one window and its OpenGL ES 3.0 context. Nothing is opened until something is to be drawn.
class Window {
public:
    struct Options {
        std::string title = "Ironhowl";
        int width = 1280;  ///< px
        int height = 720;  ///< px
        bool fullscreen = false;
        bool visible = false;  ///< Otherwise frames are drawn in memory, which needs no display.
    };

    /// Shows a message in a window of its own, open or not the game's, and returns once the player has closed it: for
    /// what stops the game before it can show anything. Returns false at once where there is no display to show it on.
    static bool ShowMessage(const std::string& title, const std::string& text);

    /// Says what `Open` will open.
    static void Configure(const Options& options);
    /// Does nothing if it is open already; throws if there is no display or no OpenGL ES 3.0.
    static void Open();
    static bool IsOpen();

    /// The size of the frame in pixels. A visible window's is the size that the input at the start of a frame last
    /// took from it, kept until the next frame's: a resize that a long frame reads between its draws is drawn from the
    /// next frame on, so that each frame is drawn whole at one size.
    static int Width();
    static int Height();
    /// Takes the size that a visible window has now as the frame's, for what reads its events.
    static void TakeSize();
    static void ResizeIfHidden(int width, int height);
    /// Resizes the window as a player dragging its edge would: a visible one no smaller than it lets itself be made, a
    /// hidden one to any size. `Width` and `Height` give the size that it took.
    static void Resize(int width, int height);

    /// Whether a player is watching frames that the processor draws, for want of a graphics device.
    static bool IsSoftwareRendered();

    static bool IsFullscreen();
    static void SetFullscreen(bool fullscreen);

    /// Makes the frame what is drawn into, with the viewport over all of it. It has depth and stencil buffers. A frame
    /// presented and not yet shown is shown first; a hidden window's is left to the device to finish behind the next
    /// one's draws, once it has finished the frame before.
    static void BindFrame();
    /// Hands the finished frame to the device and returns while the device is still drawing it. It is shown, once
    /// drawn and at the display's refresh, when the frame is next bound or `ShowPresented` is called, so that the work
    /// that comes before the next frame's first draw into the window goes on meanwhile.
    static void Present();
    /// Shows the frame presented, if it is not shown yet, and waits until it is and every frame before it is drawn.
    static void ShowPresented();
    /// Lets the desktop see that a window in the middle of a long frame still answers: once its events have gone
    /// unread for longer than a player waits unawares, reads what the system has for it into the queue, where the next
    /// frame's input takes it as ever. Making the renderer's programs on an empty cache keeps a frame drawing for
    /// seconds, and a window that reads nothing for so long looks frozen and may be taken for one that hangs.
    static void KeepAnswering();
    /// Says that the frame's input has just read the window's events.
    static void EventsRead();
    /// Reads what has been drawn, also a frame presented and not yet shown.
    static Picture Capture();
};

}  // namespace Engine
