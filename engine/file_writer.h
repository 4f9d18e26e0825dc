#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Journal;

// Writes pictures into the writable folder off the game thread. Each file appears whole
// (written beside, then renamed) and its result is reported back on the game thread.
class FileWriter {
public:
    FileWriter(std::filesystem::path writableDir, Journal& journal);
    ~FileWriter();
    const std::filesystem::path& writableDir() const { return dir_; }
    // Takes ownership of the pixels. `done` runs on the game thread with the outcome.
    void savePng(const std::string& name, SDL_Surface* pixels, std::function<void(bool)> done = {});
    void deliverFinished();
    void waitForAll();

private:
    struct Job {
        std::string name;
        std::future<std::string> error;  // empty when written
        std::function<void(bool)> done;
    };
    void finish(Job& job);

    std::filesystem::path dir_;
    Journal& journal_;
    std::vector<Job> jobs_;
};

}  // namespace engine
