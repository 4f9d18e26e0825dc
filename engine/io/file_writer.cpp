// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/file_writer.h"

#include <SDL.h>
#include <fcntl.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/io/journal.h"
#include "engine/io/log.h"
#include "engine/system/worker_threads.h"

namespace engine {
namespace {
constexpr const char* kPartialSuffix = ".partial";

std::string writeOnWorker(const std::filesystem::path& dir, const std::string& name, SDL_Surface* pixels,
                          std::vector<unsigned char>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error = ec ? "cannot make the folder (" + ec.message() + ")" : encodePng(pixels, bytes);
    SDL_FreeSurface(pixels);
    if (!error.empty()) return error;
    PartialFile partial(dir, name);
    int failure = partial.open() ? partial.write(bytes.data(), bytes.size()) : errno;
    if (failure == 0) failure = partial.publish(dir / name, true);
    return failure ? std::strerror(failure) : "";
}
}  // namespace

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
    // Without worker threads (a page) the frame that asked waits: libpng's quicker way, a
    // quarter of the time, gives the same pixels in a file about as small for the game's pictures.
    if constexpr (!kWorkerThreads) image.flags |= PNG_IMAGE_FLAG_FAST;
    // Into room for the largest PNG the picture can make, so that it is compressed once: asking
    // libpng for the size first would compress it twice, which a page, without threads, feels.
    // The room is left unwritten until libpng fills it, so only what the file takes is ever
    // in memory.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<unsigned char[]> room(new unsigned char[size]);  // not zeroed
    const bool ok = png_image_write_to_memory(&image, room.get(), &size, 0, rgba->pixels, rgba->pitch, nullptr);
    bytes.assign(room.get(), room.get() + (ok ? size : 0));
    const std::string error = ok ? "" : image.message;
    png_image_free(&image);
    if (rgba != pixels) SDL_FreeSurface(rgba);
    return error;
}

PartialFile::PartialFile(const std::filesystem::path& folder, const std::string& name, unsigned mode) {
    std::string pattern = (folder / ("." + name + ".XXXXXX" + kPartialSuffix)).string();
    fd_ = ::mkostemps(pattern.data(), int(std::strlen(kPartialSuffix)), O_CLOEXEC);
    if (fd_ < 0) return;
    path_ = pattern;
    ::fchmod(fd_, mode_t(mode));  // made for its owner only; the finished file is as readable as asked
}

PartialFile::~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty() && !published_) ::unlink(path_.c_str());
}

int PartialFile::write(const unsigned char* bytes, size_t size) {
    size_t done = 0;
    int failure = 0;
    while (done < size && !failure) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno != EINTR)
            failure = errno;  // EFBIG past a file-size limit, ENOSPC on a full disk
        else if (n == 0)
            failure = EIO;
    }
    if (::fsync(fd_) != 0 && !failure) failure = errno;
    if (::close(fd_) != 0 && !failure) failure = errno;
    fd_ = -1;
    return failure;
}

int PartialFile::publish(const std::filesystem::path& target, bool replace) {
    if (replace) {
        if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    }
#ifdef __EMSCRIPTEN__
    // A page's files live in its own memory, on one thread: nothing comes between the look and
    // the move. (Its C library has neither the no-replace move nor second names.)
    else if (::access(target.c_str(), F_OK) == 0)
        return EEXIST;
    else if (::rename(path_.c_str(), target.c_str()) != 0)
        return errno;
#else
    else if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return errno;
        // A file system without that move: a second name, which fails where one exists, then the first one goes.
        if (::link(path_.c_str(), target.c_str()) != 0) return errno;
        ::unlink(path_.c_str());
    }
#endif
    published_ = true;
    return 0;
}

void PartialFile::removeStale(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto minuteAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= 1 + std::strlen(kPartialSuffix) || name[0] != '.' || !name.ends_with(kPartialSuffix))
            continue;
        // Links are left alone, whatever they point at.
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec) && entry.last_write_time(ec) < minuteAgo && !ec)
            std::filesystem::remove(entry.path(), ec);
    }
}

std::string writePngFile(const std::filesystem::path& file, SDL_Surface* pixels) {
    std::vector<unsigned char> bytes;
    const std::string error = encodePng(pixels, bytes);
    return error.empty() ? replaceFile(file, std::string(bytes.begin(), bytes.end())) : error;
}

std::string replaceFile(const std::filesystem::path& file, const std::string& bytes, unsigned mode) {
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    PartialFile partial(folder, file.filename().string(), mode);
    int failure =
        partial.open() ? partial.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) : errno;
    if (failure == 0) failure = partial.publish(file, true);
    return failure ? std::strerror(failure) : "";
}

std::filesystem::path linkTarget(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    std::error_code ec;
    auto target = std::filesystem::canonical(file, ec);
    return ec ? std::filesystem::path() : target;
}

namespace {
// A file of several names can only be given new contents where it lies: written from the start,
// cut to the new length and synced. Only when the same file is still there.
std::string rewriteInPlace(const std::filesystem::path& file, const struct stat& expected, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    int failure = ::fstat(fd, &info) != 0 ? errno : 0;
    if (!failure && (info.st_dev != expected.st_dev || info.st_ino != expected.st_ino)) failure = EAGAIN;
    for (size_t done = 0; !failure && done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            failure = n == 0 ? EIO : errno;
    }
    if (!failure && ::ftruncate(fd, off_t(bytes.size())) != 0) failure = errno;
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    return failure ? std::strerror(failure) : "";
}
}  // namespace

std::string rewriteFile(const std::filesystem::path& file, const std::string& bytes) {
    const auto target = linkTarget(file);
    if (target.empty()) return "it is a link to nothing";
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT) return std::strerror(errno);
        return replaceFile(target, bytes);
    }
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    if (info.st_nlink > 1) return rewriteInPlace(target, info, bytes);
    return replaceFile(target, bytes, info.st_mode & 0777);
}

FileWriter::FileWriter(std::filesystem::path writableDir, Journal& journal)
    : dir_(std::move(writableDir)), journal_(journal) {
    PartialFile::removeStale(dir_);
    if constexpr (kWorkerThreads) worker_ = std::thread([this] { work(); });
}

FileWriter::~FileWriter() {
    waitForAll();
    {
        std::lock_guard lock(mutex_);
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
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    std::packaged_task<std::string()> task(
        [dir = dir_, name, pixels, bytes] { return writeOnWorker(dir, name, pixels, *bytes); });
    jobs_.push_back({name, number, task.get_future(), bytes, std::move(done), {}});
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

void FileWriter::runTask(std::function<std::string()> work, std::function<void(const std::string&)> done) {
    std::packaged_task<std::string()> task(std::move(work));
    jobs_.push_back({"", ++requests_, task.get_future(), nullptr, {}, std::move(done)});
    if constexpr (!kWorkerThreads) {
        task();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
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

std::shared_ptr<const std::vector<unsigned char>> FileWriter::latestBytes(const std::string& name) const {
    const auto it = written_.find(name);
    return it == written_.end() ? nullptr : it->second;
}

void FileWriter::finish(Job& job) {
    const std::string error = job.error.get();
    if (job.taskDone) {
        job.taskDone(error);
        return;
    }
    const auto path = (dir_ / job.name).string();
    journal_.record("files", {{"name", job.name}, {"path", path}, {"written", error.empty()}});
    if (!error.empty()) log(LogLevel::Error, "cannot write \"%s\": %s", path.c_str(), error.c_str());
    settle(job.name, job.number, error.empty());
    if (error.empty()) written_[job.name] = std::move(job.bytes);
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
