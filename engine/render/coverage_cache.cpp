// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/coverage_cache.h"

#include <algorithm>

namespace engine {

// Finds quads by content key, building them from the picture on a miss. A full list first drops
// its least recently used entry.
const CoverageQuads* CoverageCache::find(std::uint64_t content, pixman_image_t* picture) {
    ++uses_;
    for (Entry& e : entries_)
        if (e.content == content) {
            // The key alone decides a hit; the picture is not looked at.
            e.lastUse = uses_;
            return e.quads.get();
        }
    if (entries_.size() == kPictures)
        entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                        [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    entries_.push_back({content, CoverageQuads::of(picture), uses_});
    return entries_.back().quads.get();
}

}  // namespace engine
