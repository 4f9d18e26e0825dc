// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"

struct SDL_Window;

namespace engine {

struct PixelBox;

// Shows a window's frames on an X display from a shared-memory image of our own, which the
// compositor draws into: each frame's changed boxes are sent without a copy and without waiting
// for the display, and the next frame first waits until the display has taken the last one out
// of the image (its completion event, usually in long before), so no frame is ever torn. It
// talks to the display over a connection of its own, which keeps SDL's events apart.
class SharedImagePresenter {
public:
    // Null, with the reason logged, when the window is not on X, the display shares no memory
    // with us (a remote one) or its pixels are not laid out as the compositor's frame.
    static std::unique_ptr<SharedImagePresenter> open(SDL_Window* window, Size size);
    ~SharedImagePresenter();
    SharedImagePresenter(const SharedImagePresenter&) = delete;
    SharedImagePresenter& operator=(const SharedImagePresenter&) = delete;

    // The image, 0x??RRGGBB words, stride() bytes a row, size() pixels.
    std::uint32_t* pixels() const;
    int stride() const;
    Size size() const { return size_; }
    // An image of this size from now on (the window changed size); false, logged, when none
    // could be made: the presenter is then broken.
    bool resize(Size size);
    // Waits until the display has read the last boxes sent, so that the image may be drawn over.
    void waitUntilTaken();
    // Sends the boxes of the image to the window; false, logged, when the display refused this
    // or anything earlier: the presenter is then broken.
    bool show(const std::vector<PixelBox>& changed);
    bool broken() const { return broken_; }

    struct Connection;  // the display and what was set up on it

private:
    struct Image;
    explicit SharedImagePresenter(std::unique_ptr<Connection> connection);
    bool noteErrors();

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Image> image_;
    Size size_;
    bool inFlight_ = false;  // boxes sent whose completion has not come
    bool broken_ = false;
};

}  // namespace engine
