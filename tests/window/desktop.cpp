// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <SDL.h>

#include <cstdint>
#include <sstream>

#include "engine/engine.h"
#include "engine/render/software_renderer.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Opens a connection of its own, apart from the one SDL uses. A failed open leaves a null
// display_, and a game window that is not on X11 leaves window_ at 0; ready() is false in both
// cases, and the other methods need it true.
Desktop::Desktop(SDL_Window* game) : display_(XOpenDisplay(nullptr)) {
    SDL_SysWMinfo info;
    // SDL reads the caller's version from the struct and refuses the query if it is not filled in
    // first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(game, &info) && info.subsystem == SDL_SYSWM_X11) window_ = info.info.x11.window;
}

Desktop::~Desktop() {
    if (display_) XCloseDisplay(display_);
}

void Desktop::resize(int x, int y, int w, int h) {
    XMoveResizeWindow(display_, window_, x, y, unsigned(w), unsigned(h));
    // Waits until the server has carried out the request, so the new size is in force when this
    // returns.
    XSync(display_, False);
}

void Desktop::cover(int x, int y, int w, int h) {
    XSetWindowAttributes a{};
    // Keeps any window manager from placing or decorating the cover.
    a.override_redirect = True;
    a.background_pixel = 0x00ff00ff;
    const Window over =
        XCreateWindow(display_, DefaultRootWindow(display_), x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(display_, over);
    XSync(display_, False);
    XDestroyWindow(display_, over);
    XSync(display_, False);
}

void Desktop::hide() {
    XUnmapWindow(display_, window_);
    XSync(display_, False);
}

void Desktop::show() {
    XMapWindow(display_, window_);
    XSync(display_, False);
}

bool Desktop::sharesMemory() {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display_, "MIT-SHM", &opcode, &event, &error);
}

bool Desktop::viewable(int& w, int& h) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, window_, &a)) return false;
    w = a.width, h = a.height;
    return a.map_state == IsViewable;
}

std::string Desktop::difference(engine::Engine& engine) {
    int w = 0, h = 0;
    // Must come before XGetImage, which raises an X error on an unmapped window.
    if (!viewable(w, h)) return {};  // nothing shows to be wrong
    const engine::Size output = engine.renderer()->outputSize();
    // Past this check both images are w by h, so the loops below stay inside each.
    if (output != engine::Size{float(w), float(h)}) {
        std::ostringstream out;
        out << "the window is " << w << " x " << h << " but the frame " << output.width << " x " << output.height;
        return out.str();
    }
    engine::SoftwareRenderer fresh(output);
    engine.drawInto(fresh);
    SDL_Surface* wanted = fresh.readPixels();
    XImage* shown = XGetImage(display_, window_, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!wanted || !shown) {
        if (wanted) SDL_FreeSurface(wanted);
        if (shown) XDestroyImage(shown);
        return "the pixels could not be read";
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, which may be more than w * 4.
        const auto* row = static_cast<const std::uint8_t*>(wanted->pixels) + std::ptrdiff_t(y) * wanted->pitch;
        for (int x = 0; x < w; ++x) {
            // Packs the bytes as 0xRRGGBB to match the X pixel: 18, 52, 86 become 0x123456. The
            // fourth byte is left out.
            const std::uint32_t rgb =
                std::uint32_t(row[x * 4]) << 16 | std::uint32_t(row[x * 4 + 1]) << 8 | row[x * 4 + 2];
            if ((XGetPixel(shown, x, y) & 0xffffff) == rgb) continue;
            // The old count is 0 just once, so this keeps the topmost differing pixel, leftmost in
            // its row.
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    SDL_FreeSurface(wanted);
    XDestroyImage(shown);
    if (differing == 0) return {};
    std::ostringstream out;
    out << differing << " pixels differ, the first at " << firstX << ", " << firstY << " of " << w << " x " << h;
    return out.str();
}
