// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/vector_unit.h"

#include <atomic>

namespace engine {
namespace {

// Finds the widest vector unit the processor runs, once, and holds the unit drawing uses in an
// atomic that starts there and can be set to any unit up to it.
VectorUnit detected() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    // Functions marked MOONPETAL_AVX512 are built with these four sets together, so lacking one
    // rules the unit out.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq"))
        return VectorUnit::Avx512;
    if (__builtin_cpu_supports("avx2")) return VectorUnit::Avx2;
#endif
    return VectorUnit::Plain;
}

std::atomic<VectorUnit>& chosen() {
    static std::atomic<VectorUnit> unit{machineVectorUnit()};
    return unit;
}

}  // namespace

VectorUnit machineVectorUnit() {
    static const VectorUnit unit = detected();
    return unit;
}

VectorUnit vectorUnit() { return chosen().load(std::memory_order_relaxed); }

bool useVectorUnit(VectorUnit unit) {
    if (unit > machineVectorUnit()) return false;
    chosen().store(unit, std::memory_order_relaxed);
    return true;
}

}  // namespace engine
