// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/frame_damage.h"
#include "engine/render/scaled_rows.h"
#include "engine/render/texture.h"

union pixman_image;
typedef union pixman_image pixman_image_t;
struct pixman_transform;
typedef struct pixman_transform pixman_transform_t;

namespace engine {

// c × a / 255 for bytes, rounded exactly as the compositor rounds it.
inline std::uint32_t scaledBy(std::uint32_t c, std::uint32_t a) {
    const std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Where a picture has any pixel that is not wholly clear, in its own pixels (rows from the top).
struct ContentBox {
    int x0, y0, x1, y1;  // x1, y1 one past
};

// A picture as the software compositor draws it (premultiplied), with the copies made from it
// that are worth keeping from frame to frame: the picture times a colour, the picture as it is
// sampled onto the output at a scale, and its rows scaled across onto the output's columns. A
// copy gives exactly the pixels that drawing from the picture itself would.
class CompositedPicture : public RendererPicture {
public:
    // Takes the image over. Pictures read from files keep their derived copies; render targets
    // change, so for them `fixed` is false and only tints are kept (made afresh for every draw).
    CompositedPicture(pixman_image_t* image, ContentBox content, bool fixed);
    explicit CompositedPicture(pixman_image_t* image);  // a render target, all of it content
    ~CompositedPicture() override;
    CompositedPicture(const CompositedPicture&) = delete;
    CompositedPicture& operator=(const CompositedPicture&) = delete;

    bool keepAfterPurge() override;

    pixman_image_t* image() const { return image_; }
    // Drawing stays inside it: the figures' full-size layers are mostly clear around the part
    // they show. Render targets change, so theirs is the whole picture.
    const ContentBox& content() const { return content_; }
    // Each channel times the tint's; alpha stays. The last few colours asked for are kept:
    // labels are drawn tinted every frame, and a cloud of particles shares a few colours.
    pixman_image_t* tinted(Colour tint);

    // The picture (tinted) as `back` samples it upright, by nearest pixel, over `region`, whose
    // pixels are counted on the grid `back` maps from. Made on the second draw asking for the
    // same sampling, so that a moving or zooming picture costs nothing extra; null until then,
    // and for render targets. `made` receives the region the copy covers.
    pixman_image_t* sampled(Colour tint, const pixman_transform_t& back, const PixelBox& region, PixelBox& made);

    // The picture (tinted) with its rows scaled across onto target columns [x0, x1), for a
    // picture drawn upright at another place or scale from draw to draw. One is kept for each of
    // the last few tints and places; null for render targets.
    ScaledRows* scaledRows(Colour tint, int x0, int x1);
    // Where each row is not clear and where it is opaque; the same for every tint.
    const std::vector<RowSpan>& rowSpans();
    // A large box of the picture where every pixel is opaque (x1 <= x0: none), for any tint.
    const ContentBox& opaqueBox();
    bool fixed() const { return fixed_; }

private:
    struct Tinted {
        Colour tint;
        pixman_image_t* image;
        std::uint64_t lastUse;
    };
    struct Sampled {
        Colour tint;
        std::int32_t back[6];  // the sampling's fixed-point transform, translation included
        PixelBox region;
        pixman_image_t* image;  // null: asked for once
        std::uint64_t lastUse;
    };
    struct Scaled {
        Colour tint;
        std::unique_ptr<ScaledRows> rows;
        std::uint64_t lastUse;
    };
    void dropCopies();

    pixman_image_t* image_;
    ContentBox content_;
    bool fixed_;
    std::vector<Tinted> tinted_;
    std::vector<Sampled> sampled_;
    std::vector<Scaled> scaled_;
    std::vector<RowSpan> rowSpans_;
    std::optional<ContentBox> opaqueBox_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
