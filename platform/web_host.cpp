// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_host.h"

#include <emscripten.h>

#include "platform/static_methods.h"

namespace platform {

// Answers the game's host calls in a browser page. registerMethods puts three callbacks into
// StaticMethods, two of which end in savePicture and sharePicture. DesktopHost picks or copies the
// file, whose bytes then go from Emscripten's file system into a Blob for a function on Module.
// keepWritableFolder copies the in-memory files to lasting storage; syncfs is asynchronous, so it
// returns before that is done and an error reaches only the console.
void keepWritableFolder() {
    EM_ASM({
        FS.syncfs(false, function(error) {
            if (error) console.warn("moonpetal: cannot keep the writable folder: " + error);
        });
    });
}

namespace {

// Hands the file to the player under its own name, as the browser downloads things.
void download(const std::filesystem::path& file) {
    EM_ASM(
        {
            const path = UTF8ToString($0);
            const blob = new Blob([FS.readFile(path)], {type: "image/png"});
            Module.moonpetalDownload(blob, path.split("/").pop());
        },
        file.c_str());
}

}  // namespace

WebHost::WebHost(std::filesystem::path writableDir, std::filesystem::path picturesDir)
    : files_(std::move(writableDir), std::move(picturesDir)) {}

void WebHost::registerMethods(const std::string& classPath) {
    // The save and share callbacks capture this, so the host must outlive their entries in the
    // registry.
    auto& registry = StaticMethods::instance();
    registry.add(classPath, "popup1", "()V", [](const auto&) { recordHostCall("popup1", "", {{"asked", false}}); });
    registry.add(classPath, "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
                 [this](const auto& args) { savePicture(args.empty() ? std::string() : args[0]); });
    registry.add(classPath, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
                 [this](const auto& args) { sharePicture(args.empty() ? std::string() : args[0]); });
}

void WebHost::savePicture(const std::string& fileName) {
    if (const auto copy = files_.savePicture(fileName)) {
        download(*copy);
        keepWritableFolder();
    }
}

void WebHost::sharePicture(const std::string& fileName) {
    const auto source = files_.pictureToShare(fileName);
    // Recorded before the early return, so a share that found no picture is logged too, with
    // shared false.
    recordHostCall("ShareImageAndroidJNI", fileName, {{"shared", source.has_value()}});
    if (!source) return;
    EM_ASM(
        {
            const blob = new Blob([FS.readFile(UTF8ToString($0))], {type: "image/png"});
            Module.moonpetalShare(blob, "Moonpetal.png");
        },
        source->c_str());
}

}  // namespace platform
