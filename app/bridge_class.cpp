#include "app/bridge_class.h"

#include "app/globals.h"
#include "engine/log.h"
#include "platform/static_methods.h"

namespace {
constexpr const char* kPictureName = "ScreenShot.png";

// A host without the method (or without the class) leaves the game as if the call was made.
void callHost(const char* method, const char* signature, const std::vector<std::string>& arguments) {
    const auto* found = platform::StaticMethods::instance().find(AppActivityClassName, method, signature);
    if (found) (*found)(arguments);
}
}  // namespace

void BridgeClass::exitGame() { callHost("popup1", "()V", {}); }

void BridgeClass::SaveMyImage() {
    engine::log(engine::LogLevel::Debug, "Save Image Android JNI");
    callHost("SaveImageAndroidJNI", "(Ljava/lang/String;)V", {kPictureName});
}

void BridgeClass::ShareMyImage() {
    engine::log(engine::LogLevel::Debug, "Share Image Android JNI");
    engine::log(engine::LogLevel::Debug, "Share Image Android");
    callHost("ShareImageAndroidJNI", "(Ljava/lang/String;)V", {kPictureName});
}
