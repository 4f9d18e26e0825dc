// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place the game calls its host: quit, save the picture, share it.
class BridgeClass {
public:
    static void exitGame();
    static void SaveMyImage();
    static void ShareMyImage();
};
