// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/picture_decoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/system/worker_threads.h"

namespace engine {

// Turns PNG files into RGBA pixels, on worker threads where the build has them and otherwise on
// the thread that first waits. decode() hands back a PendingPicture at once and queues the file;
// work() takes jobs in order, asks start() whether anyone still wants the picture, and passes the
// pixels to finish(), which wakes wait(). Without workers the path is kept in the picture itself,
// and wait() or decodeOneAhead() decodes it. The decoder's mutex guards the queue and the stop
// flag, while each picture's own mutex guards its result and its count of wanters.
PictureDecoder::PictureDecoder() {
    if constexpr (!kWorkerThreads) return;
    // hardware_concurrency() may return 0 when the count is unknown; the floor of 2 still gives
    // one worker. One core is left for the game thread: 4 cores give 3 workers, 16 give 4.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min(cores - 1, 4u); ++i) workers_.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

const DecodedPicture& PendingPicture::wait() {
    if (!deferred_.empty()) {
        // The lock is held through the decoding, so a second caller waits and then gets the stored
        // result.
        std::lock_guard lock(mutex_);
        if (!finished_) result_ = PictureDecoder::decodePng(deferred_);
        finished_ = true;
        return result_;
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    return result_;
}

void PendingPicture::abandon() {
    std::lock_guard lock(mutex_);
    wanted_ = std::max(0, wanted_ - 1);
}

// After false, finish() will not be called for this picture, so wait() on it would block for good;
// the file has to be asked for again.
bool PendingPicture::reclaim() {
    std::lock_guard lock(mutex_);
    ++wanted_;
    return !skipped_;
}

bool PendingPicture::start() {
    std::lock_guard lock(mutex_);
    // Decided under the same lock as reclaim(): a wanter is either counted before this or sees the
    // skip.
    skipped_ = wanted_ == 0;
    return !skipped_;
}

bool PendingPicture::stillWanted() {
    std::lock_guard lock(mutex_);
    return !finished_ && wanted_ > 0;
}

void PendingPicture::finish(DecodedPicture decoded) {
    {
        std::lock_guard lock(mutex_);
        result_ = std::move(decoded);
        finished_ = true;
    }
    done_.notify_all();
}

void PictureDecoder::work() {
    for (;;) {
        std::pair<std::filesystem::path, std::shared_ptr<PendingPicture>> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end the loop: jobs still queued are taken first.
            if (queue_.empty()) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // A screen left before its pictures were drawn has no use for them.
        if (job.second->start()) job.second->finish(decodePng(job.first));
    }
}

std::shared_ptr<PendingPicture> PictureDecoder::decode(const std::filesystem::path& file) {
    auto pending = std::make_shared<PendingPicture>();
    if constexpr (!kWorkerThreads) {
        pending->deferred_ = file;  // decoded when first needed, on the game thread, or ahead
        int width = 0, height = 0;
        // A file whose header cannot be read is not decoded ahead; its error comes from the first
        // wait().
        if (pngSize(file, width, height)) ahead_.push_back({pending, std::uint64_t(width) * std::uint64_t(height)});
        return pending;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(file, pending);
    }
    wake_.notify_one();
    return pending;
}

std::uint64_t PictureDecoder::decodeOneAhead(std::uint64_t maxPixels) {
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        const std::shared_ptr<PendingPicture> picture = it->picture.lock();
        if (!picture || !picture->stillWanted()) {
            it = ahead_.erase(it);  // drawn already, or nobody's any more
        } else if (it->pixels <= maxPixels) {
            // Copied first, since erasing invalidates the iterator.
            const std::uint64_t pixels = it->pixels;
            ahead_.erase(it);
            picture->wait();
            return pixels;
        } else {
            ++it;
        }
    }
    return 0;
}

DecodedPicture PictureDecoder::decodePng(const std::filesystem::path& file) {
    DecodedPicture result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str())) {
        // Checked from the header, before anything is allocated: a small file can claim gigabytes.
        if (std::uint64_t(image.width) * image.height > kMaxPixels) {
            result.error = "it is " + std::to_string(image.width) + " × " + std::to_string(image.height) +
                           ", larger than " + std::to_string(kMaxSide) + " × " + std::to_string(kMaxSide);
            png_image_free(&image);
            return result;
        }
        image.format = PNG_FORMAT_RGBA;
        result.rgba.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
            result.width = int(image.width);
            result.height = int(image.height);
            return result;
        }
    }
    result.error = image.message;
    // A failed read may leave the buffer partly filled; width and height are still 0 here.
    result.rgba.clear();
    png_image_free(&image);
    return result;
}

bool PictureDecoder::pngSize(const std::filesystem::path& file, int& width, int& height) {
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
    if (!std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) return false;
    // PNG stores numbers high byte first: 0, 0, 2, 128 is 2 × 256 + 128 = 640.
    auto big = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    const uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace engine
