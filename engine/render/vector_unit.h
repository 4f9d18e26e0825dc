// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

// The vector units the drawing kernels have forms for, narrowest first. Each form writes the
// same bytes; the widest one the machine runs is used, unless a test asks for a narrower one
// to try it too.
enum class VectorUnit {
    Plain,   // what the build targets: SSE2 on x86-64, SIMD128 on a page
    Avx2,    // 256 bits
    Avx512,  // 512 bits, with the byte and word instructions and the shorter forms
};

VectorUnit machineVectorUnit();
VectorUnit vectorUnit();  // the one drawing uses now
// At most the machine's; false, changing nothing, for a unit it does not run.
bool useVectorUnit(VectorUnit unit);

// Marks a function built for the 512-bit unit: the instruction sets machineVectorUnit() checks for.
#define MOONPETAL_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl,avx512dq")]]

}  // namespace engine
