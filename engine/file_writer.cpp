#include "engine/file_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>

#include "engine/journal.h"
#include "engine/log.h"

namespace engine {
namespace {
std::string writePng(const std::filesystem::path& dir, const std::string& name, const std::string& partialName,
                     SDL_Surface* pixels) {
    std::error_code ec;
    std::string error;
    const auto partial = dir / partialName;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder (" + ec.message() + ")";
    } else if (IMG_SavePNG(pixels, partial.c_str()) != 0) {
        error = IMG_GetError();
    } else {
        std::filesystem::rename(partial, dir / name, ec);
        if (ec) error = ec.message();
    }
    SDL_FreeSurface(pixels);
    if (!error.empty()) std::filesystem::remove(partial, ec);
    SDL_TLSCleanup();  // SDL keeps per-thread error text; this thread ends here
    return error;
}
}  // namespace

FileWriter::FileWriter(std::filesystem::path writableDir, Journal& journal)
    : dir_(std::move(writableDir)), journal_(journal) {}

FileWriter::~FileWriter() { waitForAll(); }

void FileWriter::savePng(const std::string& name, SDL_Surface* pixels, std::function<void(bool)> done) {
    const unsigned long number = ++requests_;
    latest_[name] = {number, Outcome::Pending};
    if (!pixels) {
        log(LogLevel::Error, "cannot write \"%s\": no pixels", name.c_str());
        settle(name, number, false);
        if (done) done(false);
        return;
    }
    // Every write has a partial file of its own, and waits for the earlier write of its name,
    // so two overlapping writes neither share a file nor finish out of order.
    const std::string partialName =
        "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(number) + ".partial";
    std::shared_future<std::string> earlier = lastWriteOf_[name];
    std::shared_future<std::string> error =
        std::async(std::launch::async, [dir = dir_, name, partialName, pixels, earlier] {
            if (earlier.valid()) earlier.wait();
            return writePng(dir, name, partialName, pixels);
        }).share();
    lastWriteOf_[name] = error;
    jobs_.push_back({name, number, std::move(error), std::move(done)});
}

void FileWriter::settle(const std::string& name, unsigned long number, bool written) {
    auto& [latestNumber, outcome] = latest_[name];
    if (latestNumber == number) outcome = written ? Outcome::Written : Outcome::Failed;
}

std::optional<FileWriter::Outcome> FileWriter::latest(const std::string& name) const {
    const auto it = latest_.find(name);
    if (it == latest_.end()) return std::nullopt;
    return it->second.second;
}

void FileWriter::finish(Job& job) {
    const std::string error = job.error.get();
    const auto path = (dir_ / job.name).string();
    journal_.record("files", {{"name", job.name}, {"path", path}, {"written", error.empty()}});
    if (!error.empty()) log(LogLevel::Error, "cannot write \"%s\": %s", path.c_str(), error.c_str());
    settle(job.name, job.number, error.empty());
    if (job.done) job.done(error.empty());
}

void FileWriter::deliverFinished() {
    std::vector<Job> finished;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->error.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            finished.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    for (Job& job : finished) finish(job);
}

void FileWriter::waitForAll() {
    std::vector<Job> pending = std::move(jobs_);
    jobs_.clear();
    for (Job& job : pending) finish(job);
}

}  // namespace engine
