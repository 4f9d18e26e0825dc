#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class Journal;

// Writes pixels as an RGBA PNG file that appears whole or not at all (written beside, then
// renamed over). The error text, empty on success.
std::string writePngFile(const std::filesystem::path& file, SDL_Surface* pixels);

// Writes pictures into the writable folder off the game thread, on one worker that lives as
// long as the writer: files of the same name land in the order asked for, and no thread is
// started per file. Each file appears whole (written beside, then renamed) and its result is
// reported back on the game thread.
class FileWriter {
public:
    FileWriter(std::filesystem::path writableDir, Journal& journal);
    ~FileWriter();  // finishes every write asked for
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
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
    void work();

    std::filesystem::path dir_;
    Journal& journal_;
    std::vector<Job> jobs_;  // game thread only
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::string()>> queue_;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace engine
