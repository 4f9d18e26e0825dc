// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include "engine/io/assets.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Journal;

// Sound effects and background music. Every call is recorded in the journal; the sound
// itself plays only when an audio device could be opened (headless runs use a dummy one).
class Audio {
public:
    Audio(Journal& journal, Assets& assets, bool openDevice);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopEffect(int id);
    void setEffectsVolume(float volume);

    void playMusic(const std::string& file, bool loop);
    void setMusicVolume(float volume);

    // An effect the game may play soon, by the name it plays it by, looked for now in the
    // language in force: decodeOneAhead decodes it before then, so that its first play costs no
    // more than any other.
    void expectEffect(const std::string& file);
    // Decodes the first expected effect not decoded yet whose file has at most `maxBytes`, and
    // gives the file's bytes; 0 when there is none. One that cannot be decoded is left to its
    // first play, which tells why.
    std::uint64_t decodeOneAhead(std::uint64_t maxBytes);
    std::size_t effectsToDecode() const { return expected_.size(); }  // expected, not decoded yet

    // Holds the music and every playing sound where they are, and lets them go on again.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

private:
    // Where an effect's file is, in the language in force: looked for once, while it is there.
    Assets::Found effectFile(const std::string& file);
    Mix_Chunk* chunk(const std::string& file, const std::filesystem::path& path);
    // The effect decoded whole, or nullptr with the problem named.
    Mix_Chunk* load(const std::filesystem::path& path, std::string& problem) const;

    Journal& journal_;
    Assets& assets_;
    bool open_ = false;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Assets::Found> found_;  // by language and name
    struct Expected {
        Assets::Found found;
        std::uint64_t bytes;
    };
    std::deque<Expected> expected_;  // asked for ahead, perhaps decoded since
    std::map<int, int> channels_;  // effect id -> mixer channel
    Mix_Music* music_ = nullptr;
    int nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
