// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The translations of one compiled gettext catalogue (.mo): each text of the program, as the
// code writes it, with its translation. Read whole at once; plural forms and contexts unused.
class Catalogue {
public:
    // Replaces what was read before. False (with the reason) when the file cannot be read or
    // is not a whole catalogue; the catalogue is then empty.
    bool read(const std::filesystem::path& file, std::string& problem);
    // Reads a catalogue's bytes, as read() does with a file's.
    bool parse(std::string_view bytes, std::string& problem);
    // The translation, or nullptr when the catalogue has none.
    const std::string* find(std::string_view text) const;
    size_t size() const { return translations_.size(); }
    // A field of the catalogue's header ("Language" gives "zh_CN"), or "" when it has none.
    std::string header(std::string_view field) const;

private:
    std::unordered_map<std::string, std::string> translations_;
    std::string header_;
};

}  // namespace engine
