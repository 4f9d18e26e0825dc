// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/utf8.h"

namespace engine {

// Converts between UTF-8 bytes and code points without shared state: decoding walks the string
// once, noting where each character stands, and encoding picks one to four bytes by the code
// point's size.
std::vector<Utf8Character> decodeUtf8(const std::string& text) {
    std::vector<Utf8Character> characters;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t length = b < 0x80 ? 1 : b >> 5 == 6 ? 2 : b >> 4 == 14 ? 3 : b >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            // Stepping a single byte lets decoding resume at the next leading byte.
            ++i;
            continue;
        }
        // The mask drops the length marker: E2 82 AC starts as 2, then the loop makes 0x82 and
        // 0x20AC.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        characters.push_back({c, i, length});
        i += length;
    }
    return characters;
}

void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        // 0x1F600 comes out as F0 9F 98 80.
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace engine
