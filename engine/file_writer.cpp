#include "engine/file_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "engine/journal.h"
#include "engine/log.h"

namespace engine {
namespace {
std::string writePng(std::filesystem::path dir, std::string name, SDL_Surface* pixels) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto target = dir / name;
    const auto partial = dir / ("." + name + ".partial");
    std::string error;
    if (IMG_SavePNG(pixels, partial.c_str()) != 0) {
        error = IMG_GetError();
    } else {
        std::filesystem::rename(partial, target, ec);
        if (ec) error = ec.message();
    }
    SDL_FreeSurface(pixels);
    if (!error.empty()) std::filesystem::remove(partial, ec);
    return error;
}
}  // namespace

FileWriter::FileWriter(std::filesystem::path writableDir, Journal& journal)
    : dir_(std::move(writableDir)), journal_(journal), worker_([this] { work(); }) {}

FileWriter::~FileWriter() {
    waitForAll();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void FileWriter::work() {
    for (;;) {
        std::packaged_task<std::string()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) break;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
    SDL_TLSCleanup();  // SDL keeps per-thread error text; this thread ends here
}

void FileWriter::savePng(const std::string& name, SDL_Surface* pixels, std::function<void(bool)> done) {
    if (!pixels) {
        log(LogLevel::Error, "cannot write \"%s\": no pixels", name.c_str());
        if (done) done(false);
        return;
    }
    std::packaged_task<std::string()> task([dir = dir_, name, pixels] { return writePng(dir, name, pixels); });
    jobs_.push_back({name, task.get_future(), std::move(done)});
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void FileWriter::finish(Job& job) {
    const std::string error = job.error.get();
    const auto path = (dir_ / job.name).string();
    journal_.record("files", {{"name", job.name}, {"path", path}, {"written", error.empty()}});
    if (!error.empty()) log(LogLevel::Error, "cannot write \"%s\": %s", path.c_str(), error.c_str());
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
