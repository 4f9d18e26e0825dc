// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files as the game loads them: the texture cache's look at the header, the decoder's
// workers, the placeholder for what does not decode, and the first draw.
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzEngine& fuzz = FuzzEngine::instance();
    fuzz.putAsset("picture.png", data, size);
    engine::Sprite sprite("picture.png");
    // Stretched over the whole frame, as a background is.
    const engine::Size picture = sprite.contentSize();
    sprite.setAnchor({0, 0});
    sprite.setScale(768 / picture.width, 1024 / picture.height);
    fuzz.draw(sprite);
    return 0;
}
