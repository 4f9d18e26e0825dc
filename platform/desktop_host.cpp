#include "platform/desktop_host.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "platform/static_methods.h"

extern char** environ;

namespace platform {
namespace {

using engine::LogLevel;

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
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// Creates the file only if no file of that name exists, so nothing is ever overwritten.
// On failure errno tells why.
bool writeNew(const std::filesystem::path& target, const std::string& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const int writeError = done == bytes.size() ? 0 : (errno ? errno : EIO);
    const bool closed = ::close(fd) == 0;
    const bool ok = writeError == 0 && closed;
    if (!ok) {
        const int reason = writeError ? writeError : errno;
        std::error_code ec;
        std::filesystem::remove(target, ec);
        errno = reason;
    }
    return ok;
}

}  // namespace

void recordHostCall(const std::string& method, const std::string& argument, nlohmann::json result) {
    recordCall(method, argument, std::move(result));
}

DesktopHost::DesktopHost(std::filesystem::path writableDir, std::filesystem::path picturesDir)
    : writableDir_(std::move(writableDir)), picturesDir_(std::move(picturesDir)) {}

void DesktopHost::registerMethods(const std::string& classPath) {
    auto& registry = StaticMethods::instance();
    registry.add(classPath, "popup1", "()V", [this](const auto&) { requestQuit(); });
    registry.add(classPath, "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
                 [this](const auto& args) { savePicture(args.empty() ? std::string() : args[0]); });
    registry.add(classPath, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
                 [this](const auto& args) { sharePicture(args.empty() ? std::string() : args[0]); });
}

void DesktopHost::requestQuit() {
    recordCall("popup1", "");
    if (engine::askYesNo("Moonpetal Glow Parlour", "Do you want to leave the game?"))
        engine::Engine::require().stage().requestEnd();
}

std::optional<std::filesystem::path> DesktopHost::sourceOf(const std::string& fileName, const char* operation) {
    // The host takes bare names in its own folder only.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        engine::log(LogLevel::Warning, "%s: refusing the file name \"%s\"", operation, fileName.c_str());
        return std::nullopt;
    }
    // A picture the game has just asked to write may still be on its way to disk.
    engine::FileWriter& files = engine::Engine::require().files();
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

std::optional<std::filesystem::path> DesktopHost::savePicture(const std::string& fileName) {
    auto source = sourceOf(fileName, "save picture");
    if (!source) {
        recordCall("SaveImageAndroidJNI", fileName, {{"saved", false}});
        return std::nullopt;
    }
    std::ifstream in(*source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad() || bytes.empty()) {
        engine::log(LogLevel::Error, "save picture: cannot read \"%s\"", source->c_str());
        recordCall("SaveImageAndroidJNI", fileName, {{"saved", false}});
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(picturesDir_, ec);
    const std::string stem = "Moonpetal_" + timeStamp();
    int failure = EEXIST;
    for (int n = 1; n < 1000; ++n) {
        const auto target = picturesDir_ / (stem + (n == 1 ? "" : "_" + std::to_string(n)) + ".png");
        if (writeNew(target, bytes)) {
            engine::log(LogLevel::Info, "picture saved to %s", target.c_str());
            recordCall("SaveImageAndroidJNI", fileName, {{"saved", true}, {"path", target.string()}});
            return target;
        }
        failure = errno;
        if (failure != EEXIST) break;  // not a name clash: the folder refuses writes
    }
    engine::log(LogLevel::Error, "cannot save the picture into %s: %s", picturesDir_.c_str(), std::strerror(failure));
    recordCall("SaveImageAndroidJNI", fileName, {{"saved", false}});
    return std::nullopt;
}

void DesktopHost::sharePicture(const std::string& fileName) {
    auto source = sourceOf(fileName, "share picture");
    recordCall("ShareImageAndroidJNI", fileName, {{"shared", source.has_value()}});
    if (!source || engine::Engine::require().headless()) return;
    const char* argv[] = {"xdg-open", source->c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        engine::log(LogLevel::Warning, "could not open %s for sharing", source->c_str());
}

}  // namespace platform
