#include "engine/render/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace Engine {

bool WindowManager::IsRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // One that follows the desktop's common rules names a window of its own on the root window.
    Display* server = info.info.x11.display;
    const Atom check = XInternAtom(server, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(server, DefaultRootWindow(server), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &data);
    if (data) XFree(data);
    return read == Success && type == XA_WINDOW && count == 1;
}

}  // namespace Engine
