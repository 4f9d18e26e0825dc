// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct SDL_Window;
struct _XDisplay;

namespace engine {
class Engine;
}

// Another client of the display, as a desktop would be: it moves, covers and uncovers the game's
// window, and reads back the pixels the display holds for it.
class Desktop {
public:
    explicit Desktop(SDL_Window* game);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    bool ready() const { return display_ && window_; }

    // Moved too, so that all of it stays on the screen, where its pixels can be read.
    void resize(int x, int y, int w, int h);
    // A window put over part of the game's and taken away again: without a backing store, the
    // part it covered is lost and the game is told to draw it again.
    void cover(int x, int y, int w, int h);
    void hide();
    void show();
    // Whether the display lets its clients share memory with it (MIT-SHM).
    bool sharesMemory();
    // How the window's pixels differ from the game's frame drawn afresh; empty when they do not,
    // or when the window is not on the screen.
    std::string difference(engine::Engine& engine);

private:
    bool viewable(int& w, int& h);

    _XDisplay* display_;
    unsigned long window_ = 0;
};
