// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/render/picture_decoder.h"

struct SDL_Surface;

namespace engine {

// What a renderer makes of a picture to draw it: a GPU texture, or an image to composite.
class RendererPicture {
public:
    virtual ~RendererPicture() = default;
    // Whether the picture may outlive the emptying of the texture cache, for the same file's
    // next texture (pixels in main memory, not a GPU's); what it derived from itself goes.
    virtual bool keepAfterPurge() { return false; }
    // The picture's colour on the whole, read as its pixels came to the renderer; none for
    // render targets.
    std::optional<Colour> average;
};

// A picture: its size known at once, its pixels decoded (perhaps still on their way from a
// worker) and handed to the renderer when first drawn. Render targets have only the
// renderer's side.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name);  // takes ownership
    static std::shared_ptr<Texture> renderTarget(int width, int height, std::shared_ptr<RendererPicture> picture);
    // A picture whose pixels a renderer already holds, kept from an earlier texture of the file.
    static std::shared_ptr<Texture> rendered(std::string name, int width, int height,
                                             std::shared_ptr<RendererPicture> picture);
    static std::shared_ptr<Texture> placeholder(std::string name);
    // A picture whose pixels a decoder is still working on; a failure shows the placeholder.
    static std::shared_ptr<Texture> decoding(std::string name, int width, int height,
                                             std::shared_ptr<PendingPicture> pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Names what the picture holds now: no other picture, and no other state of this one,
    // ever has the same. A frame that draws the same contents where it did before is unchanged.
    std::uint64_t contentId() const { return contentId_; }
    // A render target about to be drawn into.
    void contentChanged() { contentId_ = nextContentId(); }
    // The decoded pixels, straight RGBA, waited for if a worker still has them; null once a
    // renderer has taken them over.
    SDL_Surface* pixels();
    RendererPicture* rendered() const { return rendered_.get(); }
    const std::shared_ptr<RendererPicture>& renderedShared() const { return rendered_; }
    // The renderer keeps its own copy from now on; keeping ours would double the memory.
    void setRendered(std::shared_ptr<RendererPicture> picture);
    // The picture's colour on the whole once a renderer holds it (see RendererPicture).
    std::optional<Colour> averageColour() const { return rendered_ ? rendered_->average : std::nullopt; }

private:
    Texture() = default;
    Texture(std::string name, int width, int height) : width_(width), height_(height), name_(std::move(name)) {}
    void receivePixels();
    static SDL_Surface* placeholderPixels();
    static std::uint64_t nextContentId();

    std::shared_ptr<PendingPicture> pending_;
    SDL_Surface* pixels_ = nullptr;
    // The decoded rows pixels_ shows in place, held for as long as it does.
    std::shared_ptr<PendingPicture> shown_;
    std::shared_ptr<RendererPicture> rendered_;
    std::uint64_t contentId_ = nextContentId();
    int width_ = 0;
    int height_ = 0;
    std::string name_;
};

}  // namespace engine
