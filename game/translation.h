#pragma once

#include <string>
#include <string_view>

// The words a player or a parent reads, in the language in force. The argument is the English
// text as it stands in the code; it is also the catalogue's key.
std::string tr(std::string_view english);
