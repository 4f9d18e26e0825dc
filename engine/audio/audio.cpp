// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/io/assets.h"
#include "engine/io/journal.h"
#include "engine/io/log.h"

namespace engine {
namespace {
// Sounds are played through SDL_mixer and every request is noted in the journal, whether or not a
// device is open. An effect goes from its name to a file for the language in force, then to a
// decoded chunk kept for later plays, then to a mixer channel remembered under the id given to the
// caller. Expected effects wait in a queue and are decoded one per call into the same store of
// chunks. Music is a single stream, replaced by each new track.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Effects are decoded whole into memory, so a long one is refused: its length is read from
// the file as a stream would, without decoding it. 0 when unknown.
constexpr double kLongestEffect = 60;
double effectSeconds(const std::filesystem::path& file) {
    // Known by its content first, as effects are, else by its name.
    Mix_Music* stream = Mix_LoadMUSType_RW(SDL_RWFromFile(file.c_str(), "rb"), MUS_NONE, SDL_TRUE);
    if (!stream) stream = Mix_LoadMUS(file.c_str());
    if (!stream) return 0;
    // SDL_mixer gives a negative length when it cannot tell, which passes the limit in load just
    // as 0 does.
    const double seconds = Mix_MusicDuration(stream);
    Mix_FreeMusic(stream);
    return seconds;
}
}  // namespace

Audio::Audio(Journal& journal, Assets& assets, bool openDevice) : journal_(journal), assets_(assets) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(LogLevel::Warning, "no audio device (%s); the game goes on silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(32);
    // Set only after the device has opened: every later mixer call, and the teardown, depends on
    // it.
    open_ = true;
}

Audio::~Audio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // A null here is an effect that gave no chunk, remembered by chunk().
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::load(const std::filesystem::path& path, std::string& problem) const {
    if (path.empty()) {
        problem = "missing sound";
        return nullptr;
    }
    // Without a device the result is null but no problem is named, so chunk() reports nothing.
    if (!open_) return nullptr;
    if (const double seconds = effectSeconds(path); seconds > kLongestEffect) {
        problem = "sound effect of " + std::to_string(std::lround(seconds)) + " s, longer than the " +
                  std::to_string(std::lround(kLongestEffect)) + " s an effect may last; not played";
        return nullptr;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) problem = std::string("unreadable sound (") + Mix_GetError() + ")";
    return loaded;
}

Mix_Chunk* Audio::chunk(const std::string& file, const std::filesystem::path& path) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    std::string problem;
    Mix_Chunk* loaded = load(path, problem);
    if (!problem.empty()) assets_.reportOnce(file, problem);
    // A null is stored too, so a file that failed to decode is not read again at each play.
    chunks_[file] = loaded;
    return loaded;
}

Assets::Found Audio::effectFile(const std::string& file) {
    // The language is part of the key, so a change of language looks the file up afresh instead of
    // reusing the other language's.
    const std::string key = assets_.language() + '/' + file;
    if (auto it = found_.find(key); it != found_.end()) return it->second;
    Assets::Found found = assets_.findInLanguage(file);
    if (!found.path.empty()) found_[key] = found;  // one missing may still arrive
    return found;
}

void Audio::expectEffect(const std::string& file) {
    if (!open_) return;
    Assets::Found found = effectFile(file);
    std::error_code ec;
    const std::uintmax_t bytes = found.path.empty() ? 0 : std::filesystem::file_size(found.path, ec);
    // One missing is left for its play to report.
    if (!found.path.empty() && !ec && !chunks_.count(found.name)) expected_.push_back({std::move(found), bytes});
}

// Entries too big for the limit keep their place: with 5000 and 800 bytes queued and a limit of
// 1000, the second is decoded, 800 is returned and the first stays.
std::uint64_t Audio::decodeOneAhead(std::uint64_t maxBytes) {
    for (auto it = expected_.begin(); it != expected_.end();) {
        if (chunks_.count(it->found.name)) {
            it = expected_.erase(it);  // played already
        } else if (it->bytes <= maxBytes) {
            // Taken out before the erase, which ends the entry the iterator points to.
            const Expected next = std::move(*it);
            expected_.erase(it);
            std::string problem;  // left for its first play to tell
            if (Mix_Chunk* loaded = load(next.found.path, problem)) chunks_[next.found.name] = loaded;
            // At least 1, even for an empty file, since 0 tells the caller that nothing was left
            // to do. A failed decode also counts its bytes.
            return std::max<std::uint64_t>(1, next.bytes);
        } else {
            ++it;
        }
    }
    return 0;
}

// The id is used up and returned even when nothing sounds; stopEffect then finds no channel for it
// and only records the call.
int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const int id = nextId_++;
    // A spoken line in the language in force when it has one: the record names what played.
    const Assets::Found found = effectFile(file);
    journal_.record("sounds", {{"event", loop ? "looped" : "played"},
                               {"file", found.name},
                               {"id", id},
                               {"pitch", pitch},
                               {"pan", pan},
                               {"gain", gain},
                               {"effects_volume", effectsVolume_}});
    Mix_Chunk* c = chunk(found.name, found.path);
    if (!open_ || !c) return id;
    // Gain goes on the chunk and the effects volume on the channel, and the mixer multiplies them:
    // 0.5 and 0.5 sound at a quarter.
    Mix_VolumeChunk(c, mixerVolume(gain));
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // No channel was free.
    if (channel < 0) return id;
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    // Pan -1 gives right 0 and left 255, 0 gives 128 and 127, and 1 gives 255 and 0.
    const auto right = static_cast<Uint8>(std::lround(127.5f * (std::clamp(pan, -1.0f, 1.0f) + 1.0f)));
    Mix_SetPanning(channel, static_cast<Uint8>(255 - right), right);
    // The mixer reuses channels whose sound has ended. The old id must lose its claim, or stopping
    // it would halt the new sound.
    std::erase_if(channels_, [channel](const auto& e) { return e.second == channel; });
    channels_[id] = channel;
    return id;
}

void Audio::stopEffect(int id) {
    journal_.record("sounds", {{"event", "stopped"}, {"id", id}});
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    journal_.record("music", {{"event", "effects_volume"}, {"volume", effectsVolume_}});
    // Channel -1 means all of them, so sounds already playing change too.
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

void Audio::playMusic(const std::string& file, bool loop) {
    journal_.record("music", {{"event", "play"}, {"track", file}, {"loop", loop}});
    if (!open_) {
        // Even in silence a missing track is reported.
        if (assets_.find(file).empty()) assets_.reportOnce(file, "missing sound");
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // Cleared at once, so that an early return below leaves no freed pointer for the next track or
    // the destructor to free again.
    music_ = nullptr;
    const auto path = assets_.find(file);
    if (path.empty()) {
        assets_.reportOnce(file, "missing sound");
        return;
    }
    if (!(music_ = Mix_LoadMUS(path.c_str()))) {
        assets_.reportOnce(file, std::string("unreadable sound (") + Mix_GetError() + ")");
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // For music 1 means played once, whereas Mix_PlayChannel counts the repeats after the first
    // play and takes 0.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    journal_.record("music", {{"event", "volume"}, {"volume", musicVolume_}});
    // Without a device the volume is only kept and recorded.
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void Audio::setPaused(bool paused) {
    paused_ = paused;
    // The whole device stops, so that a paused game spends nothing on mixing silence.
    if (open_) SDL_PauseAudio(paused ? 1 : 0);
}

}  // namespace engine
