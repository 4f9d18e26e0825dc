#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class Journal;

// Writes pixels as an RGBA PNG file that appears whole or not at all: written beside under a
// name of its own, every write checked, then renamed over. The error text, empty on success.
std::string writePngFile(const std::filesystem::path& file, SDL_Surface* pixels);

// Writes pictures into the writable folder off the game thread, on one worker that lives as
// long as the writer: no thread is started per file, and writes of one name land in the order
// they were asked for, so the latest request wins. Each result is reported back on the game
// thread. Built without worker threads, each picture is written as it is asked for, and its
// outcome still arrives with deliverFinished.
class FileWriter {
public:
    enum class Outcome { Pending, Written, Failed };

    FileWriter(std::filesystem::path writableDir, Journal& journal);
    ~FileWriter();  // finishes every write asked for
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    const std::filesystem::path& writableDir() const { return dir_; }
    // Takes ownership of the pixels. `done` runs on the game thread with the outcome.
    void savePng(const std::string& name, SDL_Surface* pixels, std::function<void(bool)> done = {});
    void deliverFinished();
    void waitForAll();
    // What became of the latest request to write that name in this run; none when there was none.
    // A file on disk under a name whose latest write failed is an older picture.
    std::optional<Outcome> latest(const std::string& name) const;

private:
    struct Job {
        std::string name;
        unsigned long number;
        std::future<std::string> error;  // empty when written
        std::function<void(bool)> done;
    };
    void finish(Job& job);
    void settle(const std::string& name, unsigned long number, bool written);
    void work();

    std::filesystem::path dir_;
    Journal& journal_;
    std::vector<Job> jobs_;  // game thread only
    unsigned long requests_ = 0;
    std::map<std::string, std::pair<unsigned long, Outcome>> latest_;  // by name: latest request, its outcome
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::string()>> queue_;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace engine
