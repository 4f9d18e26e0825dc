// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Makes room for bytes that the reader then fills whole, without zeroing them first: on a
// slow page, zeroing a background first costs milliseconds of the frame that needs it.
template <class T>
struct FilledByReader : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = FilledByReader<U>;
    };
    FilledByReader() = default;
    template <class U>
    FilledByReader(const FilledByReader<U>&) {}
    template <class U>
    void construct(U* at) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// Straight RGBA rows, top row first; empty with an error text when the file did not decode.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char, FilledByReader<unsigned char>> rgba;
    std::string error;
};

// A picture on its way from a worker.
class PendingPicture {
public:
    const DecodedPicture& wait();  // blocks until the worker is done
    // One who wanted the pixels needs them no more: when nobody does, a worker that has not
    // started on them skips them.
    void abandon();
    // Wanted once more: false when a worker has already skipped them.
    bool reclaim();

private:
    friend class PictureDecoder;
    bool start();        // false when abandoned
    bool stillWanted();  // not decoded yet, and someone wants it
    void finish(DecodedPicture decoded);
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    int wanted_ = 1;
    bool skipped_ = false;
    DecodedPicture result_;
    std::filesystem::path deferred_;  // without workers: the file to decode on the first wait
};

// Decodes PNG files on a few worker threads, so that a screen's pictures load side by side
// while the game goes on building the screen. The workers use libpng alone, never SDL. Built
// without worker threads, each picture is decoded when it is first waited for.
class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();  // finishes what was asked for, then stops
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Far above every picture the game ships; a larger one is refused, with its size.
    static constexpr unsigned kMaxSide = 4096;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t(kMaxSide) * kMaxSide;

    std::shared_ptr<PendingPicture> decode(const std::filesystem::path& file);

    // The size a PNG file declares in its header; false for anything that is not a PNG.
    static bool pngSize(const std::filesystem::path& file, int& width, int& height);
    // Decodes a PNG file on the calling thread.
    static DecodedPicture decodePng(const std::filesystem::path& file);

    // Without worker threads, the pictures asked for wait to be decoded until first drawn; a
    // page decodes them ahead in the time its frames leave over. This decodes the one asked for
    // first of those still wanted that have at most `maxPixels`, and gives its pixels, or 0 when
    // there is none (always, with workers).
    std::uint64_t decodeOneAhead(std::uint64_t maxPixels);

private:
    void work();
    struct Ahead {
        std::weak_ptr<PendingPicture> picture;
        std::uint64_t pixels;
    };
    std::deque<Ahead> ahead_;  // without workers: asked for, perhaps not decoded yet
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::filesystem::path, std::shared_ptr<PendingPicture>>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
