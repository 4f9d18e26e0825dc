// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/catalogue.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
// Turns the bytes of a compiled catalogue into a map from original text to translation, with the
// header kept apart. Reading a file only loads it and hands the bytes to parse(), which goes
// through Reader for every number and string, so that each access is checked against the length of
// the data. Results are gathered in locals and moved into the members only once every entry has
// been read, so a damaged catalogue leaves no half of itself behind.
constexpr std::uint32_t kMagic = 0x950412de;

struct Reader {
    std::string_view bytes;
    bool swapped;
    bool word(size_t at, std::uint32_t& value) const {
        // The first test keeps the subtraction from wrapping below zero. In 10 bytes, a word at 6
        // fits and one at 7 does not.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        value = swapped ? std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3]
                        : std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0];
        return true;
    }
    // The i-th string of the table at `table`: its length, then its offset.
    bool text(std::uint32_t table, std::uint32_t i, std::string_view& out) const {
        std::uint32_t length = 0, offset = 0;
        // Each entry is two words, 8 bytes: in a table at 28, entry 2 has its length at 44 and its
        // offset at 48.
        const size_t entry = size_t(table) + size_t(i) * 8;
        if (!word(entry, length) || !word(entry + 4, offset)) return false;
        // The extra byte is room for the NUL after the string, which the length does not count.
        // The view handed out points into the bytes and lasts only as long as they do.
        if (offset > bytes.size() || bytes.size() - offset < size_t(length) + 1) return false;
        out = bytes.substr(offset, length);
        return true;
    }
};
}  // namespace

bool Catalogue::read(const std::filesystem::path& file, std::string& problem) {
    translations_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    return parse(bytes.str(), problem);
}

bool Catalogue::parse(std::string_view bytes, std::string& problem) {
    translations_.clear();
    header_.clear();
    Reader r{bytes, false};
    std::uint32_t magic = 0, revision = 0, count = 0, originals = 0, translated = 0;
    // Data shorter than a word leaves magic at 0, which the next check refuses.
    if (r.word(0, magic) && magic != kMagic) {  // written on a machine of the other byte order
        r.swapped = true;
        r.word(0, magic);
    }
    if (magic != kMagic) {
        problem = "is not a compiled gettext catalogue";
        return false;
    }
    r.word(4, revision);
    // The upper half of the revision is the major number: 0 and 1 pass whatever the lower half
    // says. A revision that could not be read needs no check of its own, since the word at 8 then
    // fails as well.
    if (revision >> 16 > 1 || !r.word(8, count) || !r.word(12, originals) || !r.word(16, translated)) {
        problem = "is a catalogue of an unknown revision";
        return false;
    }
    std::unordered_map<std::string, std::string> found;
    std::string header;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!r.text(originals, i, original) || !r.text(translated, i, translation)) {
            problem = "is cut short or damaged";
            return false;
        }
        // A plural entry's other forms are left out.
        if (const size_t end = translation.find('\0'); end != std::string_view::npos)
            translation = translation.substr(0, end);
        // An entry with an empty translation is not stored, so find() gives nullptr for it as for
        // an unknown text. Of entries with the same original the first stays.
        if (original.empty())  // the header: "Field: value" lines
            header = translation;
        else if (!translation.empty())
            found.emplace(original, translation);
    }
    translations_ = std::move(found);
    header_ = std::move(header);
    return true;
}

std::string Catalogue::header(std::string_view field) const {
    // The newline put before both makes a field match only at the start of a line, the first
    // included. For "Language: de" the key is 10 characters long, the value starts at 11 and "de"
    // is returned.
    const std::string key = "\n" + std::string(field) + ":", lines = "\n" + header_;
    const size_t at = lines.find(key);
    if (at == std::string::npos) return "";
    const size_t start = lines.find_first_not_of(' ', at + key.size()), end = lines.find('\n', at + 1);
    return start == std::string::npos || start >= end ? "" : lines.substr(start, end - start);
}

// The pointer leads into the map and is good only until the next read() or parse(), which clear
// it.
const std::string* Catalogue::find(std::string_view text) const {
    const auto it = translations_.find(std::string(text));
    return it == translations_.end() ? nullptr : &it->second;
}

}  // namespace engine
