#pragma once

#include <functional>
#include <optional>

#include "engine/renderer.h"

union pixman_image;
typedef union pixman_image pixman_image_t;

namespace engine {

// Where a picture has any pixel that is not wholly clear, in its own pixels (rows from the top).
struct ContentBox {
    int x0, y0, x1, y1;  // x1, y1 one past
};

// Composites on the CPU with pixman (its SIMD paths for scaled, filtered and blended
// copies): the headless frame, and windows without a GPU. Pictures are kept premultiplied;
// the same drawing gives the same pixels on every run.
class SoftwareRenderer : public Renderer {
public:
    explicit SoftwareRenderer(Size outputPixels);
    ~SoftwareRenderer() override;

    void drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend) override;
    std::shared_ptr<Texture> createTarget(int width, int height) override;
    void clear(Colour4 colour) override;
    SDL_Surface* readPixels() const override;
    void present() override;

    // A window shows each finished frame through this.
    void setPresenter(std::function<void(const SoftwareRenderer&)> presenter) { presenter_ = std::move(presenter); }
    // Windows change size; the frame follows on the next beginFrame.
    void resizeOutput(Size outputPixels);
    Size outputSize() const override;
    // The main output as premultiplied 0xAARRGGBB words, row after row.
    const std::uint32_t* outputPixels() const;
    int outputStride() const;  // bytes a row

protected:
    void bindTarget(Texture* target) override;

private:
    pixman_image_t* sourceImage(Texture& texture);
    void drawQuad(pixman_image_t* source, Size sourceSize, const ContentBox& content, const Quad& quad, Blend blend);

    void settleClear() const;

    pixman_image_t* output_ = nullptr;
    // Clearing the output waits for the first drawing into it: a background that covers all
    // of it opaquely makes the clear unneeded, and it is a tenth of a plain frame's cost.
    mutable std::optional<Colour4> pendingClear_;
    pixman_image_t* bound_ = nullptr;  // what drawing goes into: the output or a render target
    std::function<void(const SoftwareRenderer&)> presenter_;
};

}  // namespace engine
