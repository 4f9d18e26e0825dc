#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Assets;

// System fonts by family name, resolved through fontconfig ("Arial" finds a metric-compatible
// free font), opened once per family and size.
class Fonts {
public:
    explicit Fonts(Assets& assets) : assets_(assets) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    TTF_Font* get(const std::string& family, int size);

private:
    std::string resolve(const std::string& family);
    Assets& assets_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::string, std::string> files_;
};

}  // namespace engine
