// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/coverage_quads.h"

namespace engine {

// The alphas of the last few pictures particles were drawn with, found by the picture's
// contents (Texture::contentId): a cloud of them is drawn from its picture every frame. A
// picture that is not grey is remembered as such, so that it is looked at once.
//
// It holds at most kPictures copies of at most 257 × 257 × 4 bytes: 2.1 MB, and for the
// game's particle pictures (64 pixels a side) 17 KB each.
class CoverageCache {
public:
    static constexpr size_t kPictures = 8;

    // Null when the picture is not grey.
    const CoverageQuads* find(std::uint64_t content, pixman_image_t* picture);

private:
    struct Entry {
        std::uint64_t content;
        std::unique_ptr<CoverageQuads> quads;
        std::uint64_t lastUse;
    };
    std::vector<Entry> entries_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
