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
    SDL_TLSCleanup();  // SDL keeps per-thread error text; this thread ends here
    return error;
}
}  // namespace

FileWriter::FileWriter(std::filesystem::path writableDir, Journal& journal)
    : dir_(std::move(writableDir)), journal_(journal) {}

FileWriter::~FileWriter() { waitForAll(); }

void FileWriter::savePng(const std::string& name, SDL_Surface* pixels, std::function<void(bool)> done) {
    if (!pixels) {
        log(LogLevel::Error, "cannot write \"%s\": no pixels", name.c_str());
        if (done) done(false);
        return;
    }
    jobs_.push_back({name, std::async(std::launch::async, writePng, dir_, name, pixels), std::move(done)});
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
