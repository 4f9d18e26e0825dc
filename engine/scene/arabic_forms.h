// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {

// Arabic letters in the forms they take beside their neighbours (initial, medial, final or
// alone, and lam with alef as one), as Unicode's presentation forms: what a shaper does, for a
// build whose font library has none (the page). Other text passes through unchanged.
std::string arabicPresentationForms(const std::string& utf8);

}  // namespace engine
