// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace engine {

struct Utf8Character {
    char32_t code;
    size_t byte, length;  // where it stands in the text, in bytes
};

// The characters of UTF-8 text; a byte that does not begin a whole character is left out.
std::vector<Utf8Character> decodeUtf8(const std::string& text);
// Appends a character to UTF-8 text.
void appendUtf8(char32_t code, std::string& text);

}  // namespace engine
