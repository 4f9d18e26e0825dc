// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_host.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/frontends/dialog.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "platform/host_methods.h"
#include "platform/static_methods.h"

namespace platform {
namespace {

using engine::LogLevel;

// Carries out the game's quit, save and share requests on the desktop and journals them. Calls
// arrive through the methods put into the registry. Saving asks sourceOf for the picture, takes
// its bytes, writes them to a partial file and publishes that under a time-stamped name. Sharing
// looks in the same folder for names with this stem, and turns to sourceOf only when it finds
// none, so both sides depend on the stem staying the same.
constexpr const char* kSavedStem = "Moonpetal_";  // and the time it was saved

// An empty argument and a null result are left out of the entry, so a request to quit holds the
// method alone.
void recordCall(const std::string& method, const std::string& argument, nlohmann::json result = {}) {
    nlohmann::json entry = {{"method", method}};
    if (!argument.empty()) entry["argument"] = argument;
    if (!result.is_null()) entry["result"] = std::move(result);
    engine::Engine::require().journal().record("host_calls", std::move(entry));
}

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 19 characters, as in 2031-04-09_08-05-02, and a closing zero. Its fields are
    // padded with zeros, so stamps compared as text fall in order of time.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// This game's own picture of that name: the bytes it last wrote, which another game sharing the
// folder cannot have replaced, else what lies in the file (a picture of an earlier run).
std::shared_ptr<const std::vector<unsigned char>> pictureBytes(const std::string& fileName,
                                                               const std::filesystem::path& source) {
    if (auto own = engine::Engine::require().files().latestBytes(fileName)) return own;
    std::ifstream in(source, std::ios::binary);
    auto bytes = std::make_shared<std::vector<unsigned char>>((std::istreambuf_iterator<char>(in)),
                                                              std::istreambuf_iterator<char>());
    // A file that does not open, fails while being read or holds no bytes counts as no picture at
    // all.
    if (!in.is_open() || in.bad() || bytes->empty()) return nullptr;
    return bytes;
}

}  // namespace

// Finds a free name by trying to publish under it, not by looking first. EEXIST alone leads to the
// next name; success or another error ends the search at once. When all 1099 tries clash, the
// caller gets EEXIST.
int publishAsNewPhoto(engine::PartialFile& photo, const std::filesystem::path& folder, const std::string& stem,
                      std::filesystem::path& published) {
    constexpr int kNumbered = 999, kRandomTries = 100;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 draw(seed());
    // The array holds 36 characters and a closing zero, 37 bytes in all. The upper bound is
    // inclusive, so the last index drawn is 35, the digit 9.
    std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
    for (int n = 1; n <= kNumbered + kRandomTries; ++n) {
        // The first try has no suffix, the second gets _2 and the 999th _999; tries 1000 to 1099
        // replace the number with random characters.
        std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
        if (n > kNumbered) {
            suffix = "_";
            for (int i = 0; i < 8; ++i) suffix += kLetters[letter(draw)];
        }
        const auto target = folder / (stem + suffix + ".png");
        const int failure = photo.publish(target, false);
        if (failure == 0) published = target;
        if (failure != EEXIST) return failure;  // published, or not a name clash: the folder refuses
    }
    return EEXIST;
}

void recordHostCall(const std::string& method, const std::string& argument, nlohmann::json result) {
    recordCall(method, argument, std::move(result));
}

DesktopHost::DesktopHost(std::filesystem::path writableDir, std::filesystem::path picturesDir)
    : writableDir_(std::move(writableDir)), picturesDir_(std::move(picturesDir)) {
    engine::PartialFile::removeStale(picturesDir_);
}

// The registered functions keep a pointer to this host, so it must stay alive and in place for as
// long as they can be called.
void DesktopHost::registerMethods(const std::string& classPath) {
    auto& registry = StaticMethods::instance();
    registry.add(classPath, host::kQuit.name, host::kQuit.signature, [this](const auto&) { requestQuit(); });
    // A call without arguments hands on an empty name, which sourceOf refuses.
    registry.add(classPath, host::kSavePicture.name, host::kSavePicture.signature,
                 [this](const auto& args) { savePicture(args.empty() ? std::string() : args[0]); });
    registry.add(classPath, host::kSharePicture.name, host::kSharePicture.signature,
                 [this](const auto& args) { sharePicture(args.empty() ? std::string() : args[0]); });
}

void DesktopHost::requestQuit() {
    // The entry is made before the question is answered, so it tells of the request and not of
    // whether the game ended.
    recordCall(host::kQuit.name, "");
    engine::ask("Do you want to leave the game?", [](bool yes) {
        if (yes) engine::Engine::require().stage().requestEnd();
    });
}

std::optional<std::filesystem::path> DesktopHost::sourceOf(const std::string& fileName, const char* operation) {
    // The host takes bare names in its own folder only.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        engine::log(LogLevel::Warning, "%s: refusing the file name \"%s\"", operation, fileName.c_str());
        return std::nullopt;
    }
    // A picture the game has just asked to write may still be on its way to disk.
    engine::FileWriter& files = engine::Engine::require().files();
    // This must come before the outcome and the file are looked at, since a write still under way
    // could change both.
    files.waitForAll();
    const auto source = writableDir_ / fileName;
    // Whatever lies there after a failed write is an older picture, not the one asked for.
    if (files.latest(fileName) == engine::FileWriter::Outcome::Failed) {
        engine::log(LogLevel::Error, "%s: the newest \"%s\" could not be written, so there is nothing new to take",
                    operation, source.c_str());
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(source)) {
        engine::log(LogLevel::Warning, "%s: there is no \"%s\" yet", operation, source.c_str());
        return std::nullopt;
    }
    return source;
}

// Each way out makes one journal entry, so a failed save can be told from one never asked for. The
// path returned is that of the new photo, not of the source.
std::optional<std::filesystem::path> DesktopHost::savePicture(const std::string& fileName) {
    auto source = sourceOf(fileName, "save picture");
    if (!source) {
        recordCall(host::kSavePicture.name, fileName, {{"saved", false}});
        return std::nullopt;
    }
    const auto bytes = pictureBytes(fileName, *source);
    if (!bytes) {
        engine::log(LogLevel::Error, "save picture: cannot read \"%s\"", source->c_str());
        recordCall(host::kSavePicture.name, fileName, {{"saved", false}});
        return std::nullopt;
    }
    // The error is not looked at here: if the folder could not be made, opening the partial file
    // in it fails and supplies the reason.
    std::error_code ec;
    std::filesystem::create_directories(picturesDir_, ec);
    // Written whole beside, then given the first free name: a photo is never seen half written,
    // and no earlier one is replaced.
    engine::PartialFile partial(picturesDir_, "Moonpetal.png");
    // The two calls report differently: open returns true on success and leaves its reason in
    // errno, while write returns the error number itself, 0 for success. From here on failure
    // holds an error number either way.
    int failure = partial.open() ? partial.write(bytes->data(), bytes->size()) : errno;
    std::filesystem::path target;
    if (failure == 0) failure = publishAsNewPhoto(partial, picturesDir_, kSavedStem + timeStamp(), target);
    if (failure == 0) {
        engine::log(LogLevel::Info, "picture saved to %s", target.c_str());
        recordCall(host::kSavePicture.name, fileName, {{"saved", true}, {"path", target.string()}});
        return target;
    }
    engine::log(LogLevel::Error, "cannot save the picture into %s: %s", picturesDir_.c_str(), std::strerror(failure));
    recordCall(host::kSavePicture.name, fileName, {{"saved", false}});
    return std::nullopt;
}

// The given name matters only when the pictures folder holds no saved photo. A folder that cannot
// be opened sets the error, which skips the loop and leads to the same fallback.
std::optional<std::filesystem::path> DesktopHost::pictureToShare(const std::string& fileName) {
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(picturesDir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        if (name.rfind(kSavedStem, 0) != 0 || it->path().extension() != ".png" || !it->is_regular_file(ec)) continue;
        const auto time = it->last_write_time(ec);
        // One entry whose time cannot be read does not end the search: increment sets the error
        // code afresh before the loop tests it.
        if (ec) continue;
        // Photos saved close together can bear the same file time, and then the greater path wins:
        // a name ending in _2.png beats the same stamp ending in .png, because an underscore sorts
        // after a dot.
        if (!newest || time > newestTime || (time == newestTime && it->path() > *newest))
            newest = it->path(), newestTime = time;
    }
    return newest ? newest : sourceOf(fileName, "share picture");
}

void DesktopHost::sharePicture(const std::string& fileName) {
    const auto picture = pictureToShare(fileName);
    nlohmann::json result = {{"shared", picture.has_value()}};
    if (picture) result["path"] = picture->string();
    // The entry is made before the picture is opened, so it says which one was chosen and not
    // whether a viewer showed it.
    recordCall(host::kSharePicture.name, fileName, std::move(result));
    if (picture) engine::Engine::require().openFile(*picture);
}

}  // namespace platform
