// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/engine.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cstring>
#include <stdexcept>

#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/particle_definitions.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
Engine* instance = nullptr;

// SDL hands the address to xdg-open as one argument, never through a shell, and waits for
// the process it starts, so nothing is left behind.
void openExternally(const std::string& address) {
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
    return;
#endif
    if (SDL_OpenURL(address.c_str()) != 0)
        log(LogLevel::Warning, "could not open %s: %s", address.c_str(), SDL_GetError());
}

std::string fileAddress(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            address += char(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}
}  // namespace

Engine* Engine::current() { return instance; }

Engine& Engine::require() {
    if (!instance) throw std::logic_error("no engine is running");
    return *instance;
}

Engine::Engine(Options options)
    : options_(std::move(options)),
      textures_(assets_, decoder_),
      particleDefinitions_(std::make_unique<ParticleDefinitions>(assets_)),
      fonts_(assets_),
      stage_(options_.frameSize) {
    if (instance) throw std::logic_error("an engine is already running");
    instance = this;
    assets_.setSearchPath(options_.assetFolders);
    journal_.keepLogOnly(!options_.headless);  // the records serve state dumps, which only headless runs write
    // Headless runs never touch the sound card, but still decode and mix like the window.
    if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio_ = std::make_unique<Audio>(journal_, assets_, !options_.mute);
    files_ = std::make_unique<FileWriter>(options_.writableDir, journal_);
}

Engine::~Engine() {
    files_->waitForAll();
    closeView();
    instance = nullptr;
}

void Engine::setRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

void Engine::closeView() {
    stage_.endScenes();
    textures_.removeAll();
    focus_.dropPicture();
    renderer_.reset();
}

void Engine::queueTouch(InputDispatcher::TouchPhase phase, Vec2 viewLocation) {
    queued_.push_back({false, phase, viewLocation, KeyCode::Other});
}

void Engine::queueKeyReleased(KeyCode key) { queued_.push_back({true, {}, {}, key}); }

void Engine::queueTap(Vec2 designPoint) {
    queued_.push_back(
        {false, InputDispatcher::TouchPhase::Began, stage_.designToView(designPoint), KeyCode::Other, true});
}

// Keys go to the focus ring first; a touch of a finger hides it, or while it scans is the
// switch. What the ring asks for is a tap like a finger's, lifted a frame later.
void Engine::deliver(const QueuedInput& in) {
    std::optional<Vec2> tap;
    bool taken = false;
    if (in.isKey)
        taken = focus_.keyReleased(in.key, time(), tap);
    else if (!in.fromRing)
        taken = in.phase == InputDispatcher::TouchPhase::Began ? focus_.touched(time(), tap) : focus_.scanning();
    if (tap) queueTap(*tap);
    if (taken) return;
    if (in.isKey) {
        input_.dispatchKeyReleased(in.key, stage_.runningScene());
        return;
    }
    input_.dispatchTouch(in.phase, Touch{in.location}, stage_.runningScene());
    if (in.fromRing) tapEnding_ = in.location;
}

void Engine::frame() {
    ++frames_;
    const double now = time();
    journal_.setTime(now);
    scheduler_.setNow(now);
    actions_.beginFrame();
    if (tapEnding_) {
        input_.dispatchTouch(InputDispatcher::TouchPhase::Ended, Touch{*tapEnding_}, stage_.runningScene());
        tapEnding_.reset();
    }
    // What a delivery queues (the ring's tap) waits for the next frame.
    for (size_t n = queued_.size(); n > 0 && !queued_.empty(); --n) {
        const QueuedInput in = queued_.front();
        queued_.pop_front();
        deliver(in);
    }
    focus_.frame(now);
    scheduler_.update(now);
    actions_.update(static_cast<float>(stage_.frameInterval()));
    stage_.applyPendingScene();
    if (stage_.runningScene() != ringedScene_) {
        ringedScene_ = stage_.runningScene();
        focus_.screenChanged(now);
    }
    // The virtual clock outruns any disk: a headless frame ends only when the files it asked
    // for are written, so a run gives the same files and records on every machine.
    if (headless())
        files_->waitForAll();
    else
        files_->deliverFinished();
}

void Engine::draw() {
    if (renderer_) drawInto(*renderer_);
}

// The bars' colour comes from the frame's backdrop, known once the frame is drawn: a frame whose
// backdrop changed it (a new screen's first) is drawn again at once, for a still screen may not
// be drawn again soon.
void Engine::drawInto(Renderer& renderer) {
    for (int pass = 0; pass < 2; ++pass) {
        renderer.beginFrame(stage_.windowSize(), stage_.pictureRect(renderer.outputSize()), {0, 0, 0, 255});
        if (Scene* scene = stage_.runningScene()) scene->visit(renderer, Affine{});
        focus_.draw(renderer);
        renderer.endFrame();
        if (!renderer.barsOutOfDate()) break;
    }
}

void Engine::openUrl(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0;
    journal_.record("urls", {{"url", url}, {"opened", https && !headless()}});
    if (!https) {
        log(LogLevel::Warning, "refusing to open a page that is not https: %s", url.c_str());
        return;
    }
    if (!headless()) openExternally(url);
}

void Engine::openFile(const std::filesystem::path& file) {
    if (!headless()) openExternally(fileAddress(file));
}

void Engine::forgetNode(const Node* node) {
    scheduler_.unscheduleAll(node);
    actions_.removeAll(node);
    input_.removeListeners(node);
}

}  // namespace engine
