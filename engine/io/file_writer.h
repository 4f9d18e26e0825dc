// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class Journal;

// A file that appears in its folder only whole: written under a fresh name nobody can guess or
// plant (".NAME.XXXXXX.partial", made exclusively), every write checked and synced, then moved
// to its name. Removed again unless published.
class PartialFile {
public:
    // errno is set when it fails (then the file is not open). The finished file has that mode.
    PartialFile(const std::filesystem::path& folder, const std::string& name, unsigned mode = 0644);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    bool open() const { return fd_ >= 0; }
    // 0, or the errno of what failed: writing, syncing or closing.
    int write(const unsigned char* bytes, size_t size);
    // Moves the written file to that name in the same folder, replacing what is there or only
    // where nothing is (then EEXIST when something is). 0, or the errno.
    int publish(const std::filesystem::path& target, bool replace);

    // Removes partial files of the pattern above left by runs that ended halfway, older than a minute.
    static void removeStale(const std::filesystem::path& folder);

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool published_ = false;
};

// Writes pixels as an RGBA PNG file that appears whole or not at all, replacing what is there.
// The error text, empty on success.
std::string writePngFile(const std::filesystem::path& file, SDL_Surface* pixels);
// The PNG bytes of pixels; the error text, empty on success.
std::string encodePng(SDL_Surface* pixels, std::vector<unsigned char>& bytes);
// Writes bytes into a file the same way: whole or not at all. The error text, empty on success.
std::string replaceFile(const std::filesystem::path& file, const std::string& bytes, unsigned mode = 0644);
// Gives a file new contents, whole, and keeps what the file is: a symbolic link stays a link
// (its target is replaced, in the target's folder), the mode stays, and a file with further
// hard links is rewritten in place, since replacing it would part it from them. Anything but a
// regular file, or a link to nothing, is refused. The error text, empty on success.
std::string rewriteFile(const std::filesystem::path& file, const std::string& bytes);
// The file a link leads to (the file itself when it is none); empty for a link to nothing.
std::filesystem::path linkTarget(const std::filesystem::path& file);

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
    // Other slow file work, on the same worker in turn with the pictures. `work` returns what to
    // tell the game (empty: nothing), which `done` gets on the game thread.
    void runTask(std::function<std::string()> work, std::function<void(const std::string&)> done);
    void deliverFinished();
    void waitForAll();
    // What became of the latest request to write that name in this run; none when there was none.
    // A file on disk under a name whose latest write failed is an older picture.
    std::optional<Outcome> latest(const std::string& name) const;
    // The bytes this run last wrote under that name, whatever another program has put there
    // since; none when this run wrote none.
    std::shared_ptr<const std::vector<unsigned char>> latestBytes(const std::string& name) const;

private:
    struct Job {
        std::string name;
        unsigned long number;
        std::future<std::string> error;                     // empty when written
        std::shared_ptr<std::vector<unsigned char>> bytes;  // filled on the worker
        std::function<void(bool)> done;
        std::function<void(const std::string&)> taskDone;  // a task's instead of a picture's
    };
    void finish(Job& job);
    void settle(const std::string& name, unsigned long number, bool written);
    void work();

    std::filesystem::path dir_;
    Journal& journal_;
    std::vector<Job> jobs_;  // game thread only
    unsigned long requests_ = 0;
    std::map<std::string, std::pair<unsigned long, Outcome>> latest_;  // by name: latest request, its outcome
    std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> written_;  // by name: latest bytes written
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::string()>> queue_;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace engine
