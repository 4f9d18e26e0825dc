// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>

// The game counts its numbered members from 1, as the dumps name them (`toolButtons[2]` is the
// second button, `thumbnails.Hair[6]` the sixth thumbnail); the arrays holding them count from
// 0. This is the one place that turns a number into a place.
template <class Array>
constexpr decltype(auto) numbered(Array& array, int number) {
    assert(number >= 1 && std::size_t(number) <= std::size(array));
    return array[std::size_t(number - 1)];
}
