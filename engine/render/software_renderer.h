// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/frame_damage.h"
#include "engine/render/renderer.h"

union pixman_image;
typedef union pixman_image pixman_image_t;
struct pixman_region32;
typedef struct pixman_region32 pixman_region32_t;
struct pixman_transform;
typedef struct pixman_transform pixman_transform_t;

namespace engine {

class CompositedPicture;
class CoverageCache;
class CoverageQuads;

// Composites on the CPU with pixman (its SIMD paths for scaled, filtered and blended
// copies): the headless frame, and windows without a GPU. Pictures are kept premultiplied;
// the same drawing gives the same pixels on every run.
//
// The main output keeps the last frame. A frame's drawing onto it is held until the frame
// ends, compared with the last frame's, and drawn again only inside the boxes where the two
// differ, giving the same pixels as drawing all of it; a frame like the last draws nothing.
//
// Quads of a grey picture drawn turned several in one call (a cloud of particles) are drawn
// from the picture's alphas (CoverageQuads), which gives the same bytes faster; looking for
// them is left to such calls, so that a screen's many sprites never churn through that cache.
class SoftwareRenderer : public Renderer {
public:
    explicit SoftwareRenderer(Size outputPixels);
    ~SoftwareRenderer() override;

    void drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend) override;
    std::shared_ptr<Texture> createTarget(int width, int height) override;
    void clear(Colour4 colour) override;
    // Reading the main output ends the frame drawn into it.
    SDL_Surface* readPixels() const override;
    // Hands the presenter what changed since it was last called; nothing when nothing did.
    bool present() override;

    // A window shows finished frames through this, given the boxes that changed.
    using Presenter = std::function<void(const SoftwareRenderer&, const std::vector<PixelBox>& changed)>;
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Windows change size; the frame follows on the next beginFrame.
    void resizeOutput(Size outputPixels);
    // Draws straight into pixels the caller owns (0xAARRGGBB words, `stride` bytes a row; the
    // top byte may be ignored by whoever shows them), such as a window's surface, until the next
    // call of this or resizeOutput. The next frame is drawn whole.
    void drawInto(std::uint32_t* pixels, int stride, Size outputPixels);
    // The next frame is drawn and presented whole, whatever the last one was.
    void forgetLastFrame();
    Size outputSize() const override;
    // The main output as premultiplied 0xAARRGGBB words, row after row.
    const std::uint32_t* outputPixels() const;
    int outputStride() const;  // bytes a row

protected:
    void frameStarting() override;
    void frameEnding() override;
    void bindTarget(Texture* target) override;

private:
    struct HeldQuad {
        std::shared_ptr<Texture> texture;
        DrawnQuad drawn;
        bool inCloud;  // drawn in one call with others
    };
    struct FrameMemory;

    pixman_image_t* sourceImage(Texture& texture);
    void drawAtOnce(Texture& texture, const Quad& quad, Blend blend, bool inCloud);
    struct Placement;
    void drawQuad(CompositedPicture& picture, pixman_image_t* plain, const Quad& quad, Blend blend,
                  const CoverageQuads* coverage);
    bool drawTurned(CompositedPicture& picture, pixman_image_t* plain, Colour tint, const Placement& at,
                    const Quad& quad, Blend blend, const CoverageQuads* coverage);
    static bool mappingBack(const Placement& at, pixman_transform_t& back);
    std::optional<Placement> place(const CompositedPicture& picture, Size size, const Quad& quad, Blend blend) const;
    enum class Sampling {
        None,         // nothing of the quad can show
        Copied,       // one picture pixel a target pixel, from the picture or a pre-scaled copy
        Transformed,  // through `back`
    };
    // Sets the source's sampling for the placement.
    Sampling chooseSampling(CompositedPicture& picture, Colour tint, const Placement& at, pixman_image_t*& source,
                            int& srcX, int& srcY, pixman_transform_t& back);
    bool drawScaledRows(CompositedPicture& picture, Colour tint, pixman_image_t* source, const pixman_transform_t& back,
                        const Placement& at, const Quad& q, Blend blend, int srcX, int srcY);
    void settleClearUnder(const Placement& at, pixman_image_t* source, const Quad& quad, Blend blend);
    void replaceTurned(const Placement& at, pixman_image_t* source, pixman_image_t* opacity, int srcX, int srcY);
    PixelBox boxOf(const Quad& quad) const;
    // How the picture lands on the output, for telling later frames' changes apart finely.
    UprightSampling samplingOf(Texture& texture, const Quad& quad, Blend blend);
    PixelBox opaqueCover(HeldQuad& held);
    void drawHeldFrame();
    std::vector<size_t> layersBeneath(const std::vector<DrawnQuad>& quads, const std::function<bool(size_t)>& kept,
                                      int margin) const;
    const std::vector<size_t>& stillLayersFor(const std::vector<DrawnQuad>& quads, size_t prefix);
    void drawHeldInto(pixman_image_t* image, size_t first, const std::vector<size_t>& places);
    void stillTopFor(const std::vector<DrawnQuad>& quads, size_t suffix,
                     const std::function<const PixelBox&(size_t)>& coverOf, pixman_region32_t& shows);
    void finishFrame() const { const_cast<SoftwareRenderer*>(this)->endFrame(); }

    void clearOutput(Colour4 colour);
    void settleClear() const;

    pixman_image_t* output_ = nullptr;
    // Clearing the output waits for the first drawing into it: a background that covers all
    // of it opaquely makes the clear unneeded, and it is a tenth of a plain frame's cost.
    mutable std::optional<Colour4> pendingClear_;
    pixman_image_t* bound_ = nullptr;                // what drawing goes into: the output or a render target
    const pixman_region32_t* outputClip_ = nullptr;  // the output's clip while a frame is drawn
    Presenter presenter_;
    // The frame being drawn onto the main output, held until it ends.
    bool holding_ = false;
    Colour4 heldClear_;
    std::vector<HeldQuad> held_;
    std::unique_ptr<FrameMemory> memory_;      // the last frame drawn, and what is not yet presented
    std::unique_ptr<CoverageCache> coverage_;  // the grey pictures of particle clouds
};

}  // namespace engine
