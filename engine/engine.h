// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/actions/scheduler.h"
#include "engine/audio/audio.h"
#include "engine/input/focus_ring.h"
#include "engine/input/input.h"
#include "engine/io/assets.h"
#include "engine/io/journal.h"
#include "engine/render/fonts.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/stage.h"

namespace engine {

class Renderer;
class FileWriter;
class ParticleDefinitions;

// The engine of one run: every subsystem, and the frame that drives them. Exactly one exists
// at a time; nodes reach it through current().
class Engine {
public:
    struct Options {
        Size frameSize{540, 960};
        std::vector<std::filesystem::path> assetFolders;
        std::filesystem::path writableDir;
        bool headless = true;
        bool mute = false;
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    static Engine& require();

    Journal& journal() { return journal_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    InputDispatcher& input() { return input_; }
    FocusRing& focus() { return focus_; }
    Audio& audio() { return *audio_; }
    Assets& assets() { return assets_; }
    TextureCache& textures() { return textures_; }
    PictureDecoder& pictures() { return decoder_; }
    ParticleDefinitions& particleDefinitions() { return *particleDefinitions_; }
    Fonts& fonts() { return fonts_; }
    Stage& stage() { return stage_; }
    FileWriter& files() { return *files_; }
    Renderer* renderer() { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    // Ends the scenes and every texture, then the renderer: what a front end does on closing.
    void closeView();
    const Options& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // Input arrives from the front end or a script and is delivered at the start of a frame.
    void queueTouch(InputDispatcher::TouchPhase phase, Vec2 viewLocation);
    void queueKeyReleased(KeyCode key);
    // A tap at a screen design point, as the focus ring gives it: down now, up a frame later.
    void queueTap(Vec2 designPoint);
    // Where a mouse with no button down points, in view pixels; none for fingers and scripts.
    void setHover(std::optional<Vec2> viewLocation) { hover_ = viewLocation; }
    std::optional<Vec2> hover() const { return hover_; }

    // One frame: input, timers, actions, scene change. Drawing is separate.
    void frame();
    void draw();
    // The running scene's frame drawn whole into any renderer of the output's size.
    void drawInto(Renderer& renderer);
    double time() const { return static_cast<double>(frames_) * stage_.frameInterval(); }
    long long frames() const { return frames_; }

    // Opens a page in the system browser (https only); headless runs only record it.
    void openUrl(const std::string& url);
    // Opens a file with the desktop's default program; headless runs do nothing.
    void openFile(const std::filesystem::path& file);

    // Called by the node destructor: its timers, actions and listeners end with it.
    void forgetNode(const class Node* node);

private:
    struct QueuedInput {
        bool isKey;
        InputDispatcher::TouchPhase phase;
        Vec2 location;
        KeyCode key;
        bool fromRing = false;  // a tap the focus ring gave, not a finger's
    };
    void deliver(const QueuedInput& in);

    Options options_;
    Journal journal_;
    Scheduler scheduler_;
    ActionManager actions_;
    InputDispatcher input_;
    FocusRing focus_;
    Assets assets_;
    PictureDecoder decoder_;  // outlives the textures, which may wait for it
    TextureCache textures_;
    std::unique_ptr<ParticleDefinitions> particleDefinitions_;
    Fonts fonts_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<FileWriter> files_;
    std::unique_ptr<Renderer> renderer_;
    std::deque<QueuedInput> queued_;
    const Scene* ringedScene_ = nullptr;  // the screen the focus ring went over last frame
    std::optional<Vec2> tapEnding_;       // view pixels of the ring's tap to lift next frame
    std::optional<Vec2> hover_;
    long long frames_ = 0;
    // Declared last so that scenes die first, while every subsystem still exists.
    Stage stage_;
};

}  // namespace engine
