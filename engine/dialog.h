#pragma once

#include <string>

namespace engine {

// A modal question in the window. Headless runs have nobody to ask: the answer is no.
bool askYesNo(const std::string& title, const std::string& question);
// A modal notice in the window; headless runs only log it.
void tell(const std::string& title, const std::string& message);

}  // namespace engine
