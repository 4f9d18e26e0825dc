/*
 * Encodes surfaces to PNG in memory and puts them on disk through a partial file, a sync and a
 * rename. savePng numbers a request, files a Job holding a future and queues the matching task;
 * the worker runs it, and deliverFinished or waitForAll collects the future and passes it to
 * finish, which journals, settles and calls back. mutex_ guards queue_ and stopping_ alone, so
 * jobs_, requests_ and latest_ must stay on the game thread. An error text travels the whole way,
 * and an empty one means success.
 */
#include "engine/file_writer.h"

#include <SDL.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/journal.h"
#include "engine/log.h"
#include "engine/worker_threads.h"

namespace engine {
namespace {
// Encoded in memory, then written with every write checked: a disk that fills up halfway is
// reported, never taken for a finished file.
std::string encodePng(SDL_Surface* pixels, std::vector<unsigned char>& bytes) {
    SDL_Surface* rgba = pixels->format->format == SDL_PIXELFORMAT_RGBA32
                            ? pixels
                            : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return SDL_GetError();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(rgba->w);
    image.height = png_uint_32(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This libpng macro runs the encoder without a buffer just to learn the size, so the picture
    // is encoded twice.
    bool ok = png_image_write_get_memory_size(image, size, 0, rgba->pixels, rgba->pitch, nullptr);
    if (ok) {
        bytes.resize(size);
        ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba->pixels, rgba->pitch, nullptr);
        bytes.resize(size);
    }
    const std::string error = ok ? "" : image.message;
    png_image_free(&image);
    // Only the converted copy is freed; the caller's surface stays the caller's.
    if (rgba != pixels) SDL_FreeSurface(rgba);
    return error;
}

std::string writeAll(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered, so done moves on by n: of 10000 bytes, a first
        // call that takes 4096 leaves 5904 for the next.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    std::string error = done == bytes.size() ? "" : std::strerror(errno ? errno : EIO);
    // fsync and close run even after a failed write, but the first error is the one kept. Syncing
    // here puts the data on disk before the rename can give it the final name.
    if (::fsync(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

std::string writeOnWorker(const std::filesystem::path& dir, const std::string& name, SDL_Surface* pixels) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string error = ec ? "cannot make the folder (" + ec.message() + ")" : writePngFile(dir / name, pixels);
    SDL_FreeSurface(pixels);
    return error;
}

std::atomic<unsigned long> partialFiles{0};
}  // namespace

std::string writePngFile(const std::filesystem::path& file, SDL_Surface* pixels) {
    std::vector<unsigned char> bytes;
    std::string error = encodePng(pixels, bytes);
    if (!error.empty()) return error;
    // A partial file of its own, so that overlapping writes (of this process or another) never share one.
    const auto partial = file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                               std::to_string(++partialFiles) + ".partial");
    std::error_code ec;
    error = writeAll(partial, bytes);
    if (error.empty()) {
        // For shots/a.png in process 812 the first partial is shots/.a.png.812-1.partial, in the
        // same folder so that the rename stays on one file system.
        std::filesystem::rename(partial, file, ec);
        if (ec) error = ec.message();
    }
    if (!error.empty()) std::filesystem::remove(partial, ec);
    return error;
}

FileWriter::FileWriter(std::filesystem::path writableDir, Journal& journal)
    : dir_(std::move(writableDir)), journal_(journal) {
    if constexpr (kWorkerThreads) worker_ = std::thread([this] { work(); });
}

FileWriter::~FileWriter() {
    waitForAll();
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or the worker could test the condition, miss the notify and sleep
        // for good.
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void FileWriter::work() {
    for (;;) {
        std::packaged_task<std::string()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping ends the loop only once the queue is drained.
            if (queue_.empty()) break;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
    SDL_TLSCleanup();  // SDL keeps per-thread error text; this thread ends here
}

void FileWriter::savePng(const std::string& name, SDL_Surface* pixels, std::function<void(bool)> done) {
    const unsigned long number = ++requests_;
    latest_[name] = {number, Outcome::Pending};
    if (!pixels) {
        log(LogLevel::Error, "cannot write \"%s\": no pixels", name.c_str());
        settle(name, number, false);
        if (done) done(false);
        return;
    }
    std::packaged_task<std::string()> task([dir = dir_, name, pixels] { return writeOnWorker(dir, name, pixels); });
    jobs_.push_back({name, number, task.get_future(), std::move(done)});
    if constexpr (!kWorkerThreads) {
        task();  // written now; the outcome is still delivered with the others
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

// An older request must not overwrite a newer one's state: if 4 and 5 both wrote a.png, finishing
// 4 finds 5 in latest_ and leaves it Pending.
void FileWriter::settle(const std::string& name, unsigned long number, bool written) {
    auto& [latestNumber, outcome] = latest_[name];
    if (latestNumber == number) outcome = written ? Outcome::Written : Outcome::Failed;
}

std::optional<FileWriter::Outcome> FileWriter::latest(const std::string& name) const {
    const auto it = latest_.find(name);
    if (it == latest_.end()) return std::nullopt;
    return it->second.second;
}

// get() blocks until the task has run and may be called once per job. Settling comes before the
// callback so that latest() already gives the outcome there.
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
    // Callbacks may call savePng, which grows jobs_, so they run only after the loop over it.
    for (Job& job : finished) finish(job);
}

void FileWriter::waitForAll() {
    std::vector<Job> pending = std::move(jobs_);
    jobs_.clear();
    for (Job& job : pending) finish(job);
}

}  // namespace engine
