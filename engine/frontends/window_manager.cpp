// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace engine {

// A window manager that follows the desktop's conventions names itself on the root window.
bool windowManaged(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it is filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True asks only for an atom that already exists; None means no client has ever named it on
    // this server.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* value = nullptr;
    // Success is also returned for a property that is not set, so the item count decides.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                          &type, &format, &items, &left, &value) == Success &&
                       items > 0;
    if (value) XFree(value);
    return found;
}

}  // namespace engine
