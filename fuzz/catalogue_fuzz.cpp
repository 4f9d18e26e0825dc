// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled catalogues as the game reads them from an asset folder (which a player may give):
// the reader, then every look-up the game makes of what it read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Catalogue catalogue;
    std::string problem;
    if (!catalogue.parse(std::string_view(reinterpret_cast<const char*>(data), size), problem)) return 0;
    std::size_t seen = catalogue.size() + catalogue.header("Language").size();
    for (const char* text : {"Yes", "No", "", "Parental Guide"})
        if (const std::string* found = catalogue.find(text)) seen += found->size();
    volatile std::size_t kept = seen;  // so that the look-ups are not left out
    (void)kept;
    return 0;
}
