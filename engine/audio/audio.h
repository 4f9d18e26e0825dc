// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Assets;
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

    // Holds the music and every playing sound where they are, and lets them go on again.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

private:
    Mix_Chunk* chunk(const std::string& file, const std::filesystem::path& path);

    Journal& journal_;
    Assets& assets_;
    bool open_ = false;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, int> channels_;  // effect id -> mixer channel
    Mix_Music* music_ = nullptr;
    int nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
