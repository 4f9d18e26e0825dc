// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/bridge_class.h"

#include "engine/io/log.h"
#include "game/globals.h"
#include "platform/host_methods.h"
#include "platform/static_methods.h"

namespace {
// A host without the method (or without the class) leaves the game as if the call was made.
void callHost(platform::host::Method method, const std::vector<std::string>& arguments) {
    const auto* found = platform::StaticMethods::instance().find(AppActivityClassName, method.name, method.signature);
    if (found) (*found)(arguments);
}
}  // namespace

void BridgeClass::exitGame() { callHost(platform::host::kQuit, {}); }

void BridgeClass::SaveMyImage() {
    engine::log(engine::LogLevel::Debug, "Save Image Android JNI");
    callHost(platform::host::kSavePicture, {platform::host::kPictureName});
}

// Two lines, as a share has always been logged: runs' records and checks read both.
void BridgeClass::ShareMyImage() {
    engine::log(engine::LogLevel::Debug, "Share Image Android JNI");
    engine::log(engine::LogLevel::Debug, "Share Image Android");
    callHost(platform::host::kSharePicture, {platform::host::kPictureName});
}
