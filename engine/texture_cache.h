#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Assets;
class PictureDecoder;
class Texture;

// Pictures by file name. PNG files are decoded on the decoder's workers and waited for when
// first drawn. A missing or unreadable picture is reported once and drawn as a placeholder.
class TextureCache {
public:
    TextureCache(Assets& assets, PictureDecoder& decoder) : assets_(assets), decoder_(decoder) {}
    std::shared_ptr<Texture> get(const std::string& name);
    // A PNG file outside the asset folders (one the game wrote), read afresh on every call and
    // never kept here; nullptr when the file is missing or not a PNG.
    std::shared_ptr<Texture> readFile(const std::filesystem::path& file);
    void removeAll() { textures_.clear(); }
    void removeUnused();
    size_t size() const { return textures_.size(); }

private:
    Assets& assets_;
    PictureDecoder& decoder_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
