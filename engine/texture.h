#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/picture_decoder.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// A picture: its size known at once, its pixels decoded (perhaps still on their way from a
// worker) and handed to the renderer when first drawn. Render targets have only the GPU side.
class Texture {
public:
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name);  // takes ownership
    static std::shared_ptr<Texture> renderTarget(SDL_Renderer* renderer, int width, int height);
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
    SDL_Texture* upload(SDL_Renderer* renderer);
    SDL_Texture* gpuTexture() const { return gpu_; }

private:
    Texture() = default;
    void receivePixels();
    static SDL_Surface* placeholderPixels();

    std::shared_ptr<PendingPicture> pending_;
    SDL_Surface* pixels_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
};

}  // namespace engine
