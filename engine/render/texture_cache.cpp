// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/texture_cache.h"

#include "engine/io/assets.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::shared_ptr<Texture> texture;
    const auto path = assets_.find(name);
    int width = 0, height = 0;
    if (path.empty()) {
        assets_.reportOnce(name, "missing picture");
    } else if (PictureDecoder::pngSize(path, width, height)) {
        texture = load(name, path, width, height);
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

// What is kept of the file as it is now; an entry for an older version of it is dropped.
TextureCache::Decoded* TextureCache::kept(const std::filesystem::path& file, std::size_t bytes) {
    auto it = decoded_.find(file);
    if (it == decoded_.end()) return nullptr;
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    Decoded& entry = it->second;
    if (!ec && entry.written == written && entry.bytes == bytes && (entry.converted || entry.pixels->reclaim())) {
        entry.lastUse = ++uses_;
        return &entry;
    }
    decodedBytes_ -= entry.bytes;
    decoded_.erase(it);
    return nullptr;
}

// The renderer's pixels or the decoded ones kept from an earlier texture of the same file, or
// a new decoding, kept in place of the files used longest ago.
std::shared_ptr<Texture> TextureCache::load(const std::string& name, const std::filesystem::path& file, int width,
                                            int height) {
    files_[name] = file;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (Decoded* entry = kept(file, bytes))
        return entry->converted ? Texture::rendered(name, width, height, entry->converted)
                                : Texture::decoding(name, width, height, entry->pixels);
    auto pixels = decoder_.decode(file);
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (!ec && bytes <= decodedBudget_) {
        while (decodedBytes_ + bytes > decodedBudget_) {
            auto oldest = std::min_element(decoded_.begin(), decoded_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
            decodedBytes_ -= oldest->second.bytes;
            decoded_.erase(oldest);
        }
        decoded_[file] = {pixels, nullptr, written, bytes, ++uses_};
        decodedBytes_ += bytes;
    }
    return Texture::decoding(name, width, height, std::move(pixels));
}

// A texture on its way out leaves the renderer's pixels in place of the decoded ones, when
// the renderer keeps them in main memory (the same bytes: the budget holds).
void TextureCache::keepConverted(const std::string& name, const Texture& texture) {
    auto file = files_.find(name);
    if (file == files_.end()) return;
    auto entry = decoded_.find(file->second);
    RendererPicture* picture = texture.rendered();
    if (entry != decoded_.end() && picture && picture->keepAfterPurge()) {
        entry->second.converted = texture.renderedShared();
        entry->second.pixels.reset();
    }
    files_.erase(file);
}

void TextureCache::removeAll() {
    for (const auto& [name, texture] : textures_) keepConverted(name, *texture);
    textures_.clear();
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [this](const auto& entry) {
        if (entry.second.use_count() != 1) return false;
        keepConverted(entry.first, *entry.second);
        return true;
    });
}

}  // namespace engine
