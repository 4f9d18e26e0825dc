#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class Assets;
class Texture;

// Pictures by file name. A missing or unreadable picture is reported once and drawn as a
// placeholder.
class TextureCache {
public:
    explicit TextureCache(Assets& assets) : assets_(assets) {}
    std::shared_ptr<Texture> get(const std::string& name);
    void removeAll() { textures_.clear(); }
    void removeUnused();
    size_t size() const { return textures_.size(); }

private:
    Assets& assets_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
