// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the game and its host agree on: the one picture the game hands over, by its name in the
// writable folder, and the host's static methods it calls. Both sides name them from here.
namespace platform::host {

struct Method {
    const char* name;
    const char* signature;
};

inline constexpr const char* kPictureName = "ScreenShot.png";

inline constexpr Method kQuit{"popup1", "()V"};
inline constexpr Method kSavePicture{"SaveImageAndroidJNI", "(Ljava/lang/String;)V"};    // the picture's name
inline constexpr Method kSharePicture{"ShareImageAndroidJNI", "(Ljava/lang/String;)V"};  // the picture's name

}  // namespace platform::host
