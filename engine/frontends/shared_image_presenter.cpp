// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/shared_image_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/io/log.h"
#include "engine/render/frame_damage.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace engine {
namespace {
// The display normally takes a frame within a millisecond; one that has not answered in this
// long is asked outright, with a round trip, whether it is done.
constexpr int kCompletionWaitMilliseconds = 500;

// Errors are reported to one handler for the whole process. Ours keeps those of our own
// connections, the first of each, and hands every other on to the handler it replaced (SDL's,
// or Xlib's, which ends the program).
std::map<Display*, std::string>& errorsByDisplay() {
    static std::map<Display*, std::string> errors;
    return errors;
}
XErrorHandler handlerBefore = nullptr;

int noteError(Display* display, XErrorEvent* error) {
    auto& errors = errorsByDisplay();
    const auto it = errors.find(display);
    if (it == errors.end()) return handlerBefore ? handlerBefore(display, error) : 0;
    if (it->second.empty()) {
        char text[160] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        it->second = std::string(text) + " (request " + std::to_string(error->request_code) + "." +
                     std::to_string(error->minor_code) + ")";
    }
    return 0;
}

void watchErrors(Display* display) {
    if (errorsByDisplay().empty()) handlerBefore = XSetErrorHandler(noteError);
    errorsByDisplay()[display].clear();
}

void stopWatchingErrors(Display* display) {
    errorsByDisplay().erase(display);
    if (!errorsByDisplay().empty()) return;
    // Put back only if nobody replaced ours meanwhile.
    const XErrorHandler current = XSetErrorHandler(handlerBefore);
    if (current != noteError) XSetErrorHandler(current);
    handlerBefore = nullptr;
}

// The first error the display reported on this connection since the last look, or empty.
std::string takeError(Display* display) {
    auto& errors = errorsByDisplay();
    const auto it = errors.find(display);
    if (it == errors.end()) return {};
    return std::exchange(it->second, {});
}

bool littleEndian() {
    const std::uint32_t one = 1;
    return *reinterpret_cast<const std::uint8_t*>(&one) == 1;
}
}  // namespace

struct SharedImagePresenter::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int completion = 0;  // the event type of a finished put

    ~Connection() {
        if (!display) return;
        if (gc) XFreeGC(display, gc);
        XSync(display, False);  // errors still on their way are ours to note, not the program's end
        stopWatchingErrors(display);
        XCloseDisplay(display);
    }
};

struct SharedImagePresenter::Image {
    Display* display;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;

    explicit Image(Display* d) : display(d) { segment.shmid = -1; }
    ~Image() {
        // The display may still hold the segment: it is freed once both sides have let go.
        if (attached) XShmDetach(display, &segment);
        if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
        if (image) {
            image->data = nullptr;  // the segment's, detached above
            XDestroyImage(image);
        }
        XFlush(display);
    }

    // Empty when made and attached, else why not.
    std::string make(const Connection& c, Size size) {
        const unsigned width = unsigned(std::max(1.0f, size.width)), height = unsigned(std::max(1.0f, size.height));
        image = XShmCreateImage(c.display, c.visual, unsigned(c.depth), ZPixmap, nullptr, &segment, width, height);
        if (!image) return "the display makes no shared image";
        if (image->bits_per_pixel != 32 || image->bytes_per_line % 4 != 0 ||
            image->byte_order != (littleEndian() ? LSBFirst : MSBFirst))
            return "the display's shared image is not laid out as the frame";
        segment.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * height, IPC_CREAT | 0600);
        if (segment.shmid < 0) return "no shared memory for the image";
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        if (segment.shmaddr == reinterpret_cast<char*>(-1)) return "the shared memory cannot be mapped";
        segment.readOnly = False;
        // A display on another machine refuses the segment: asked once, with a round trip.
        takeError(c.display);
        XShmAttach(c.display, &segment);
        XSync(c.display, False);
        const std::string error = takeError(c.display);
        if (!error.empty()) return "the display cannot share memory with us: " + error;
        attached = true;
        // Gone as soon as both sides let go, even if the program dies first.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        segment.shmid = -1;
        return {};
    }
};

std::unique_ptr<SharedImagePresenter> SharedImagePresenter::open(SDL_Window* window, Size size) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;  // not on X
    auto c = std::make_unique<Connection>();
    c->window = info.info.x11.window;
    c->display = XOpenDisplay(DisplayString(info.info.x11.display));
    auto refuse = [](const char* why) {
        log(LogLevel::Debug, "window: shown through SDL: %s", why);
        return nullptr;
    };
    if (!c->display) return refuse("the display takes no second connection");
    watchErrors(c->display);
    if (!XShmQueryExtension(c->display)) return refuse("the display has no shared memory");
    XWindowAttributes a{};
    if (!XGetWindowAttributes(c->display, c->window, &a) || !a.visual) return refuse("the window cannot be read");
    if ((a.depth != 24 && a.depth != 32) || a.visual->red_mask != 0xff0000 || a.visual->green_mask != 0xff00 ||
        a.visual->blue_mask != 0xff)
        return refuse("the window's pixels are not laid out as the frame");
    c->visual = a.visual;
    c->depth = a.depth;
    c->gc = XCreateGC(c->display, c->window, 0, nullptr);
    c->completion = XShmGetEventBase(c->display) + ShmCompletion;
    std::unique_ptr<SharedImagePresenter> presenter(new SharedImagePresenter(std::move(c)));
    if (!presenter->resize(size)) return nullptr;
    log(LogLevel::Debug, "window: shown from a shared image of our own");
    return presenter;
}

SharedImagePresenter::SharedImagePresenter(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SharedImagePresenter::~SharedImagePresenter() {
    if (!broken_) waitUntilTaken();
    image_.reset();  // before the connection it lives on
}

std::uint32_t* SharedImagePresenter::pixels() const {
    return image_ ? reinterpret_cast<std::uint32_t*>(image_->image->data) : nullptr;
}
int SharedImagePresenter::stride() const { return image_ ? image_->image->bytes_per_line : 0; }

bool SharedImagePresenter::resize(Size size) {
    if (broken_) return false;
    if (image_ && size == size_) return true;
    waitUntilTaken();  // the display may still be reading the old image
    auto made = std::make_unique<Image>(connection_->display);
    const std::string problem = made->make(*connection_, size);
    if (!problem.empty()) {
        log(LogLevel::Warning, "window: %s; shown through SDL from now on", problem.c_str());
        broken_ = true;
        return false;
    }
    image_ = std::move(made);
    size_ = {float(image_->image->width), float(image_->image->height)};
    return true;
}

// An error ends the shared image for good: whatever the display refused may come again.
bool SharedImagePresenter::noteErrors() {
    const std::string error = takeError(connection_->display);
    if (error.empty()) return true;
    log(LogLevel::Warning, "window: the display refused the shared image (%s); shown through SDL from now on",
        error.c_str());
    broken_ = true;
    inFlight_ = false;
    return false;
}

void SharedImagePresenter::waitUntilTaken() {
    Display* display = connection_->display;
    const Uint64 deadline = SDL_GetTicks64() + kCompletionWaitMilliseconds;
    while (inFlight_) {
        while (inFlight_ && XPending(display) > 0) {  // reads what has come, without waiting
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == connection_->completion) inFlight_ = false;
        }
        if (!noteErrors() || !inFlight_) break;
        const Uint64 now = SDL_GetTicks64();
        if (now >= deadline) {
            // Every request sent before a round trip has been carried out when it returns.
            XSync(display, False);
            inFlight_ = false;
            noteErrors();
            break;
        }
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        poll(&readable, 1, int(deadline - now));
    }
}

bool SharedImagePresenter::show(const std::vector<PixelBox>& changed) {
    if (broken_ || !noteErrors()) return false;
    waitUntilTaken();
    const Connection& c = *connection_;
    const int width = int(size_.width), height = int(size_.height);
    std::vector<PixelBox> boxes;
    for (const PixelBox& b : changed) {
        const PixelBox inside{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        if (!inside.empty()) boxes.push_back(inside);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PixelBox& b = boxes[i];
        // Requests are carried out in order: the last one's completion stands for them all.
        const bool last = i + 1 == boxes.size();
        XShmPutImage(c.display, c.window, c.gc, image_->image, b.x0, b.y0, b.x0, b.y0, unsigned(b.x1 - b.x0),
                     unsigned(b.y1 - b.y0), last ? True : False);
    }
    if (boxes.empty()) return true;
    inFlight_ = true;
    XFlush(c.display);
    return noteErrors();
}

}  // namespace engine
