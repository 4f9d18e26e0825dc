#include "engine/texture_cache.h"

#include "engine/assets.h"
#include "engine/picture_decoder.h"
#include "engine/texture.h"

namespace engine {

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::shared_ptr<Texture> texture;
    const auto path = assets_.find(name);
    int width = 0, height = 0;
    if (path.empty()) {
        assets_.reportOnce(name, "missing picture");
    } else if (PictureDecoder::pngSize(path, width, height)) {
        texture = Texture::decoding(name, width, height, decoder_.decode(path));
    } else {
        // Every picture the game names is a PNG. Anything else is not handed to a general image
        // loader, whose many readers would each see whatever a broken file holds.
        assets_.reportOnce(name, "unreadable picture (not a PNG file)");
    }
    if (!texture || texture->width() == 0) texture = Texture::placeholder(name);
    textures_[name] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::readFile(const std::filesystem::path& file) {
    int width = 0, height = 0;
    if (!PictureDecoder::pngSize(file, width, height)) return nullptr;
    return Texture::decoding(file.string(), width, height, decoder_.decode(file));
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
