// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Assets;
class PendingPicture;
class PictureDecoder;
class RendererPicture;
class Texture;

// Pictures by file name. PNG files are decoded on the decoder's workers and waited for when
// first drawn. A missing or unreadable picture is reported once and drawn as a placeholder.
//
// Emptying the cache lets the renderer drop its copies, but the decoded pixels of the files
// used last stay in memory, up to a budget: a screen shown again decodes no PNG file again.
// Where the renderer keeps pictures in main memory, its converted pixels are kept in their
// place, so that the screen shown again converts nothing either.
class TextureCache {
public:
    // Bytes: the most recent screens' pictures, while the whole game stays well under 128 MB
    // (the headless tour peaks near 114 MB with it, against 180 MB with three times as much).
    static constexpr std::size_t kDecodedBudget = 40u << 20;

    TextureCache(Assets& assets, PictureDecoder& decoder, std::size_t decodedBudget = kDecodedBudget)
        : assets_(assets), decoder_(decoder), decodedBudget_(decodedBudget) {}
    std::shared_ptr<Texture> get(const std::string& name);
    // A PNG file outside the asset folders (one the game wrote), read afresh on every call and
    // never kept here; nullptr when the file is missing or not a PNG.
    std::shared_ptr<Texture> readFile(const std::filesystem::path& file);
    void removeAll();
    void removeUnused();
    size_t size() const { return textures_.size(); }
    // Files whose decoded pixels are kept, and their bytes.
    size_t decodedFiles() const { return decoded_.size(); }
    std::size_t decodedBytes() const { return decodedBytes_; }

private:
    struct Decoded {
        std::shared_ptr<PendingPicture> pixels;  // null once the renderer's are kept
        std::shared_ptr<RendererPicture> converted;
        std::filesystem::file_time_type written;
        std::size_t bytes;
        std::uint64_t lastUse;
    };
    std::shared_ptr<Texture> load(const std::string& name, const std::filesystem::path& file, int width, int height);
    Decoded* kept(const std::filesystem::path& file, std::size_t bytes);
    void keepConverted(const std::string& name, const Texture& texture);

    Assets& assets_;
    PictureDecoder& decoder_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::filesystem::path> files_;  // of the textures read from files
    std::map<std::filesystem::path, Decoded> decoded_;
    std::size_t decodedBudget_;
    std::size_t decodedBytes_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
