#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Journal;

// Writes pictures into the writable folder off the game thread. Each file appears whole
// (written beside under a name of its own, then renamed), writes of one name land in the order
// they were asked for, so the latest request wins, and each result is reported back on the
// game thread.
class FileWriter {
public:
    enum class Outcome { Pending, Written, Failed };

    FileWriter(std::filesystem::path writableDir, Journal& journal);
    ~FileWriter();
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
        std::shared_future<std::string> error;  // empty when written
        std::function<void(bool)> done;
    };
    void finish(Job& job);
    void settle(const std::string& name, unsigned long number, bool written);

    std::filesystem::path dir_;
    Journal& journal_;
    std::vector<Job> jobs_;
    unsigned long requests_ = 0;
    std::map<std::string, std::shared_future<std::string>> lastWriteOf_;  // what the next write of a name waits for
    std::map<std::string, std::pair<unsigned long, Outcome>> latest_;     // by name: latest request, its outcome
};

}  // namespace engine
