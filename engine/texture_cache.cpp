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
        texture = Texture::decoding(name, width, height, decode(path, width, height));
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

// The pixels kept from an earlier decoding of the same file, as it is now, or a new decoding,
// kept in place of the files used longest ago.
std::shared_ptr<PendingPicture> TextureCache::decode(const std::filesystem::path& file, int width, int height) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (auto it = decoded_.find(file); it != decoded_.end()) {
        Decoded& kept = it->second;
        if (!ec && kept.written == written && kept.bytes == bytes && kept.pixels->reclaim()) {
            kept.lastUse = ++uses_;
            return kept.pixels;
        }
        decodedBytes_ -= kept.bytes;
        decoded_.erase(it);
    }
    auto pixels = decoder_.decode(file);
    if (ec || bytes > decodedBudget_) return pixels;
    while (decodedBytes_ + bytes > decodedBudget_) {
        auto oldest = std::min_element(decoded_.begin(), decoded_.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        decodedBytes_ -= oldest->second.bytes;
        decoded_.erase(oldest);
    }
    decoded_[file] = {pixels, written, bytes, ++uses_};
    decodedBytes_ += bytes;
    return pixels;
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
