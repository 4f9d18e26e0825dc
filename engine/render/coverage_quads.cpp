// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/coverage_quads.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/vector_unit.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Where GCC builds for x86-64, a second kernel runs sixteen samples at a time on the wider
// vector unit most machines of the last ten years have, and a third thirty-two on the 512-bit
// one, each chosen when the machine has it. (Clang will not fold the shared kernel, built for
// the plain unit, into the wider ones.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MOONPETAL_WIDE_KERNEL 1
// GCC 12 takes the placeholders its own 512-bit headers start vectors from for unset values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

// A run is up to eight pixels of a row: the narrow kernel's group, half of the wide one's.
constexpr int kRun = 8;
constexpr int kBatch = 32;  // runs found before they are drawn together

struct Run {
    std::uint32_t* out;
    std::int32_t u, v;  // where the first pixel's sample starts
    int count;          // 1 to kRun
    // kRun pixels from `out` lie on the target's row: they are read and written whole, those
    // past `count` written back as they were read.
    bool roomy;
};

// What all the runs of a box share.
struct Pass {
    const std::uint32_t* squares;  // the square of a sample starting at texel (0, 0)
    int stride;
    // Samples starting at texels (x, y) with x - xLow < xSpan and y - yLow < ySpan, unsigned,
    // read the squares that are not clear; every other sample reads the clear one.
    int xLow, yLow;
    unsigned xSpan, ySpan;
    int clear;
    std::int32_t du, dv;
    Colour tint;
    std::uint8_t opacity;
    bool additive;
};

// A run's target pixels in order, any past its count clear; and back.
void readRun(const Run& run, std::uint32_t (&pixels)[kRun]) {
    if (run.roomy) {
        std::memcpy(pixels, run.out, sizeof pixels);
        return;
    }
    std::memset(pixels, 0, sizeof pixels);
    std::memcpy(pixels, run.out, size_t(run.count) * sizeof *pixels);
}
void writeRun(const Run& run, const std::uint32_t (&pixels)[kRun]) {
    if (run.roomy)
        std::memcpy(run.out, pixels, sizeof pixels);
    else
        std::memcpy(run.out, pixels, size_t(run.count) * sizeof *pixels);
}

// The eight squares under a run's samples, clear past its count.
void squaresOf(const Pass& p, const Run& run, std::uint32_t (&squares)[kRun]) {
    auto square = [&](int i) {
        const int x = (run.u + i * p.du) >> 16, y = (run.v + i * p.dv) >> 16;
        const bool inside = unsigned(x - p.xLow) < p.xSpan && unsigned(y - p.yLow) < p.ySpan;
        return p.squares[inside ? std::ptrdiff_t(y) * p.stride + x : p.clear];
    };
    if (run.count == kRun) {
        for (int i = 0; i < kRun; ++i) squares[i] = square(i);
        return;
    }
    std::memset(squares, 0, sizeof squares);
    for (int i = 0; i < run.count; ++i) squares[i] = square(i);
}

// The plain vector unit: a run at a time, a channel a vector of eight 16-bit lanes; the
// compiler maps them onto the machine's vector unit where it has one.
class Narrow {
public:
    static constexpr int kRuns = 1;
    using Lanes = std::uint16_t __attribute__((vector_size(16)));
    using Words = std::uint32_t __attribute__((vector_size(16)));

    // Eight words, four in each of `first` and `second`, split into their low and high halves.
    static Lanes lowHalves(Words first, Words second) {
        return __builtin_shufflevector((Lanes)first, (Lanes)second, 0, 2, 4, 6, 8, 10, 12, 14);
    }
    static Lanes highHalves(Words first, Words second) {
        return __builtin_shufflevector((Lanes)first, (Lanes)second, 1, 3, 5, 7, 9, 11, 13, 15);
    }
    static void halves(const std::uint32_t (&words)[kRun], Lanes& low, Lanes& high) {
        Words first, second;
        std::memcpy(&first, words, sizeof first);
        std::memcpy(&second, words + 4, sizeof second);
        low = lowHalves(first, second), high = highHalves(first, second);
    }

    explicit Narrow(const Pass& p) : p_(p) {}

    // The squares under the samples split into their upper alphas (top left | top right << 8)
    // and lower ones, and the samples' fractions kept to 7 bits, as the compositor keeps them;
    // false when every square is clear.
    bool samples(const Run* const* runs, Lanes& upper, Lanes& lower, Lanes& fx, Lanes& fy) const {
        const Pass& p = p_;
        const Run& run = *runs[0];
        std::uint32_t squares[kRun];
        squaresOf(p, run, squares);
        std::uint32_t any = 0;
        for (std::uint32_t s : squares) any |= s;
        if (any == 0) return false;
        halves(squares, upper, lower);
        // The fractions need only the low halves of the positions, which wrap as the whole does.
        const Lanes steps{0, 1, 2, 3, 4, 5, 6, 7};
        fx = (steps * std::uint16_t(p.du) + std::uint16_t(run.u)) >> 9;
        fy = (steps * std::uint16_t(p.dv) + std::uint16_t(run.v)) >> 9;
        return true;
    }

    // The target's blue | green << 8 and red | alpha << 8 of the samples' pixels; and back.
    static void target(const Run* const* runs, Lanes& blueGreen, Lanes& redAlpha) {
        std::uint32_t pixels[kRun];
        readRun(*runs[0], pixels);
        halves(pixels, blueGreen, redAlpha);
    }
    static void store(const Run* const* runs, Lanes blueGreen, Lanes redAlpha) {
        const Words first = (Words)__builtin_shufflevector(blueGreen, redAlpha, 0, 8, 1, 9, 2, 10, 3, 11);
        const Words last = (Words)__builtin_shufflevector(blueGreen, redAlpha, 4, 12, 5, 13, 6, 14, 7, 15);
        std::uint32_t pixels[kRun];
        std::memcpy(pixels, &first, sizeof first);
        std::memcpy(pixels + 4, &last, sizeof last);
        writeRun(*runs[0], pixels);
    }

    // The high half of each lane's product with 257.
    static Lanes times257High(Lanes v) {
#ifdef __SSE2__
        return (Lanes)_mm_mulhi_epu16((__m128i)v, _mm_set1_epi16(257));
#else
        return (v + (v >> 8)) >> 8;  // the same: v × 257 is v × 256 + v
#endif
    }

    // (left × (128 - fx) + right × fx) >> 14, where the sum outgrows 16 bits: in 32 (the
    // vector unit multiplies and adds pairs of lanes in one step), else split in two.
    static Lanes across(Lanes left, Lanes right, Lanes fx) {
#ifdef __SSE2__
        const __m128i toLeft = (__m128i)(128 - fx), toRight = (__m128i)fx, l = (__m128i)left, r = (__m128i)right;
        const __m128i first = _mm_madd_epi16(_mm_unpacklo_epi16(l, r), _mm_unpacklo_epi16(toLeft, toRight));
        const __m128i second = _mm_madd_epi16(_mm_unpackhi_epi16(l, r), _mm_unpackhi_epi16(toLeft, toRight));
        return (Lanes)_mm_packs_epi32(_mm_srli_epi32(first, 14), _mm_srli_epi32(second, 14));
#else
        const Lanes high = (left >> 7) * (128 - fx) + (right >> 7) * fx;
        const Lanes low = (left & 127) * (128 - fx) + (right & 127) * fx;
        return (high + (low >> 7)) >> 7;
#endif
    }

private:
    Pass p_;
};

#ifdef MOONPETAL_WIDE_KERNEL
// The wider unit: two runs at a time, sixteen 16-bit lanes a vector, the two runs' samples
// taking turns: the first run's in the low half of each word, the second's in the high half.
// The target's pixels are split and joined in the same order.
class Wide {
public:
    static constexpr int kRuns = 2;
    using Lanes = std::uint16_t __attribute__((vector_size(32)));

    [[gnu::target("avx2")]] explicit Wide(const Pass& p)
        : squares_(reinterpret_cast<const int*>(p.squares)),
          stepsU_(_mm256_mullo_epi32(steps(), _mm256_set1_epi32(p.du))),
          stepsV_(_mm256_mullo_epi32(steps(), _mm256_set1_epi32(p.dv))),
          rowWeights_(_mm256_set1_epi32(pair(1, p.stride))),
          low_(_mm256_set1_epi32(pair(p.xLow, p.yLow))),
          last_(_mm256_set1_epi32(pair(int(p.xSpan - 1), int(p.ySpan - 1)))) {}

    // The low halves of the words of two runs, and their high halves.
    [[gnu::target("avx2")]] static __m256i lowHalves(__m256i first, __m256i second) {
        return _mm256_blend_epi16(first, _mm256_slli_epi32(second, 16), 0xaa);
    }
    [[gnu::target("avx2")]] static __m256i highHalves(__m256i first, __m256i second) {
        return _mm256_blend_epi16(_mm256_srli_epi32(first, 16), second, 0xaa);
    }
    [[gnu::target("avx2")]] static void halves(__m256i first, __m256i second, Lanes& low, Lanes& high) {
        low = (Lanes)lowHalves(first, second), high = (Lanes)highHalves(first, second);
    }

    // A run's squares, gathered, and its samples' positions.
    [[gnu::target("avx2")]] void sampled(const Run& run, __m256i& squares, __m256i& u, __m256i& v) const {
        u = _mm256_add_epi32(_mm256_set1_epi32(run.u), stepsU_);
        v = _mm256_add_epi32(_mm256_set1_epi32(run.v), stepsV_);
        // Each lane's texel as x | y << 16, in 16 bits each: within reach of 16.16, they fit.
        const __m256i texel = _mm256_blend_epi16(_mm256_srli_epi32(u, 16), v, 0xaa);
        const __m256i at = _mm256_madd_epi16(texel, rowWeights_);  // x + y × stride
        const __m256i offset = _mm256_sub_epi16(texel, low_);
        const __m256i inside = _mm256_cmpeq_epi32(_mm256_min_epu16(offset, last_), offset);
        const __m256i live = _mm256_and_si256(inside, _mm256_cmpgt_epi32(_mm256_set1_epi32(run.count), steps()));
        squares = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), squares_, at, live, 4);
    }

    [[gnu::target("avx2")]] bool samples(const Run* const* runs, Lanes& upper, Lanes& lower, Lanes& fx,
                                         Lanes& fy) const {
        __m256i first, second, u0, v0, u1, v1;
        sampled(*runs[0], first, u0, v0);
        sampled(*runs[1], second, u1, v1);
        const __m256i any = _mm256_or_si256(first, second);
        if (_mm256_testz_si256(any, any)) return false;
        halves(first, second, upper, lower);
        fx = (Lanes)lowHalves(u0, u1) >> 9;
        fy = (Lanes)lowHalves(v0, v1) >> 9;
        return true;
    }

    // A run's target pixels, straight from the target where they all lie on its row.
    [[gnu::target("avx2")]] static __m256i read(const Run& run) {
        if (run.roomy) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.out));
        std::uint32_t pixels[kRun];
        readRun(run, pixels);
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    }
    [[gnu::target("avx2")]] static void write(const Run& run, __m256i v) {
        if (run.roomy) return _mm256_storeu_si256(reinterpret_cast<__m256i*>(run.out), v);
        std::uint32_t pixels[kRun];
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), v);
        writeRun(run, pixels);
    }
    [[gnu::target("avx2")]] static void target(const Run* const* runs, Lanes& blueGreen, Lanes& redAlpha) {
        halves(read(*runs[0]), read(*runs[1]), blueGreen, redAlpha);
    }
    [[gnu::target("avx2")]] static void store(const Run* const* runs, Lanes blueGreen, Lanes redAlpha) {
        write(*runs[0], lowHalves((__m256i)blueGreen, (__m256i)redAlpha));
        write(*runs[1], highHalves((__m256i)blueGreen, (__m256i)redAlpha));
    }

    [[gnu::target("avx2")]] static Lanes times257High(Lanes v) {
        return (Lanes)_mm256_mulhi_epu16((__m256i)v, _mm256_set1_epi16(257));
    }
    [[gnu::target("avx2")]] static Lanes across(Lanes left, Lanes right, Lanes fx) {
        const __m256i toLeft = (__m256i)(128 - fx), toRight = (__m256i)fx, l = (__m256i)left, r = (__m256i)right;
        const __m256i first = _mm256_madd_epi16(_mm256_unpacklo_epi16(l, r), _mm256_unpacklo_epi16(toLeft, toRight));
        const __m256i second = _mm256_madd_epi16(_mm256_unpackhi_epi16(l, r), _mm256_unpackhi_epi16(toLeft, toRight));
        return (Lanes)_mm256_packs_epi32(_mm256_srli_epi32(first, 14), _mm256_srli_epi32(second, 14));
    }

private:
    [[gnu::target("avx2")]] static __m256i steps() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    // Two 16-bit halves of a word.
    static std::int32_t pair(int low, int high) {
        return std::int32_t(std::uint32_t(std::uint16_t(low)) | std::uint32_t(std::uint16_t(high)) << 16);
    }

    const int* squares_;
    __m256i stepsU_, stepsV_;  // a run's samples from its first, 16.16
    __m256i rowWeights_;       // 1 | stride << 16
    __m256i low_, last_;       // the squares that are not clear, as texels x | y << 16: first, last less first
};

// The 512-bit unit: four runs at a time, thirty-two 16-bit lanes a vector. As on the wider unit,
// the first two runs' samples take the low half of each word, the last two's the high half.
class Widest {
public:
    static constexpr int kRuns = 4;
    using Lanes = std::uint16_t __attribute__((vector_size(64)));

    MOONPETAL_AVX512 explicit Widest(const Pass& p)
        : squares_(reinterpret_cast<const int*>(p.squares)),
          stepsU_(_mm512_mullo_epi32(steps(), _mm512_set1_epi32(p.du))),
          stepsV_(_mm512_mullo_epi32(steps(), _mm512_set1_epi32(p.dv))),
          rowWeights_(_mm512_set1_epi32(pair(1, p.stride))),
          low_(_mm512_set1_epi32(pair(p.xLow, p.yLow))),
          last_(_mm512_set1_epi32(pair(int(p.xSpan - 1), int(p.ySpan - 1)))) {}

    MOONPETAL_AVX512 static __m512i lowHalves(__m512i first, __m512i second) {
        return _mm512_mask_blend_epi16(0xaaaaaaaa, first, _mm512_slli_epi32(second, 16));
    }
    MOONPETAL_AVX512 static __m512i highHalves(__m512i first, __m512i second) {
        return _mm512_mask_blend_epi16(0xaaaaaaaa, _mm512_srli_epi32(first, 16), second);
    }

    // Two runs' squares, gathered, and their samples' positions.
    MOONPETAL_AVX512 void sampled(const Run& first, const Run& second, __m512i& squares, __m512i& u, __m512i& v) const {
        u = _mm512_add_epi32(both(first.u, second.u), stepsU_);
        v = _mm512_add_epi32(both(first.v, second.v), stepsV_);
        const __m512i texel = _mm512_mask_blend_epi16(0xaaaaaaaa, _mm512_srli_epi32(u, 16), v);
        const __m512i at = _mm512_madd_epi16(texel, rowWeights_);
        const __m512i offset = _mm512_sub_epi16(texel, low_);
        const __mmask16 live = _mm512_cmpgt_epi32_mask(both(first.count, second.count), steps());
        const __mmask16 inside = _mm512_mask_cmpeq_epi32_mask(live, _mm512_min_epu16(offset, last_), offset);
        squares = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), inside, at, squares_, 4);
    }

    MOONPETAL_AVX512 bool samples(const Run* const* runs, Lanes& upper, Lanes& lower, Lanes& fx, Lanes& fy) const {
        __m512i first, second, u0, v0, u1, v1;
        sampled(*runs[0], *runs[1], first, u0, v0);
        sampled(*runs[2], *runs[3], second, u1, v1);
        if (!_mm512_test_epi32_mask(first, first) && !_mm512_test_epi32_mask(second, second)) return false;
        upper = (Lanes)lowHalves(first, second), lower = (Lanes)highHalves(first, second);
        fx = (Lanes)lowHalves(u0, u1) >> 9;
        fy = (Lanes)lowHalves(v0, v1) >> 9;
        return true;
    }

    MOONPETAL_AVX512 static void target(const Run* const* runs, Lanes& blueGreen, Lanes& redAlpha) {
        const __m512i first = _mm512_inserti64x4(_mm512_castsi256_si512(Wide::read(*runs[0])), Wide::read(*runs[1]), 1);
        const __m512i second =
            _mm512_inserti64x4(_mm512_castsi256_si512(Wide::read(*runs[2])), Wide::read(*runs[3]), 1);
        blueGreen = (Lanes)lowHalves(first, second), redAlpha = (Lanes)highHalves(first, second);
    }
    MOONPETAL_AVX512 static void store(const Run* const* runs, Lanes blueGreen, Lanes redAlpha) {
        const __m512i first = lowHalves((__m512i)blueGreen, (__m512i)redAlpha);
        const __m512i second = highHalves((__m512i)blueGreen, (__m512i)redAlpha);
        Wide::write(*runs[0], _mm512_castsi512_si256(first));
        Wide::write(*runs[1], _mm512_extracti64x4_epi64(first, 1));
        Wide::write(*runs[2], _mm512_castsi512_si256(second));
        Wide::write(*runs[3], _mm512_extracti64x4_epi64(second, 1));
    }

    MOONPETAL_AVX512 static Lanes times257High(Lanes v) {
        return (Lanes)_mm512_mulhi_epu16((__m512i)v, _mm512_set1_epi16(257));
    }
    MOONPETAL_AVX512 static Lanes across(Lanes left, Lanes right, Lanes fx) {
        const __m512i toLeft = (__m512i)(128 - fx), toRight = (__m512i)fx, l = (__m512i)left, r = (__m512i)right;
        const __m512i first = _mm512_madd_epi16(_mm512_unpacklo_epi16(l, r), _mm512_unpacklo_epi16(toLeft, toRight));
        const __m512i second = _mm512_madd_epi16(_mm512_unpackhi_epi16(l, r), _mm512_unpackhi_epi16(toLeft, toRight));
        return (Lanes)_mm512_packs_epi32(_mm512_srli_epi32(first, 14), _mm512_srli_epi32(second, 14));
    }

private:
    // A run's eight samples, then the next run's.
    MOONPETAL_AVX512 static __m512i steps() {
        return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    }
    MOONPETAL_AVX512 static __m512i both(std::int32_t first, std::int32_t second) {
        return _mm512_inserti64x4(_mm512_set1_epi32(first), _mm256_set1_epi32(second), 1);
    }
    static std::int32_t pair(int low, int high) {
        return std::int32_t(std::uint32_t(std::uint16_t(low)) | std::uint32_t(std::uint16_t(high)) << 16);
    }

    const int* squares_;
    __m512i stepsU_, stepsV_;
    __m512i rowWeights_;
    __m512i low_, last_;
};
// The shared kernel below is built for the plain unit and only ever runs folded into the wide
// one's: wide vectors are never passed on the plain unit's terms. (The compiler warns of those
// as it finishes the file, where its templates are made.)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Each lane times its factor / 255, rounded exactly as the compositor rounds it:
// (t + (t >> 8)) >> 8 of t = v × factor + 128, in one multiply.
template <class Ops, class Lanes>
[[gnu::always_inline]] inline Lanes scaled(Lanes v, Lanes factor) {
    return Ops::times257High(v * factor + 128);
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes saturatedSum(Lanes a, Lanes b) {
    const Lanes sum = a + b;
    return (sum | (Lanes)(sum > 255)) & 255;
}

// The four pixels under each sample, a vector for each corner, weighed by the samples'
// fractions: the compositor's bilinear sum, truncated once. Done vertically first, then across.
template <class Lanes>
struct Corners {
    Lanes topLeft, topRight, bottomLeft, bottomRight;
};

template <class Ops, class Lanes>
[[gnu::always_inline]] inline Lanes interpolated(const Corners<Lanes>& c, Lanes fx, Lanes fy) {
    const Lanes left = c.topLeft * (128 - fy) + c.bottomLeft * fy;
    const Lanes right = c.topRight * (128 - fy) + c.bottomRight * fy;
    return Ops::across(left, right, fx);
}

// A colour of the sample, tinted pixel by pixel before sampling as the compositor tints its
// copy of the picture. A full tint changes nothing.
template <class Ops, class Lanes>
[[gnu::always_inline]] inline Lanes tintedChannel(const Corners<Lanes>& alphas, Lanes alpha, Lanes fx, Lanes fy,
                                                  std::uint8_t tint) {
    if (tint == 255) return alpha;
    const Lanes t = Lanes{} + tint;
    const Corners<Lanes> tinted{scaled<Ops>(alphas.topLeft, t), scaled<Ops>(alphas.topRight, t),
                                scaled<Ops>(alphas.bottomLeft, t), scaled<Ops>(alphas.bottomRight, t)};
    return interpolated<Ops>(tinted, fx, fy);
}

template <class Ops>
void blendRuns(const Pass& pass, const Run* runs, int count) {
    using Lanes = typename Ops::Lanes;
    const Pass p = pass;  // a copy, which the stores to the target cannot change
    const Ops ops(p);
    struct Group {
        const Run* runs[Ops::kRuns];
        Lanes upper, lower, fx, fy;
        bool any;
    };
    auto sampled = [&](int i) {
        Group group;
        // A last run without a partner goes twice: both read the same pixels and write the same.
        for (int j = 0; j < Ops::kRuns; ++j) group.runs[j] = &runs[std::min(i + j, count - 1)];
        group.any = ops.samples(group.runs, group.upper, group.lower, group.fx, group.fy);
        return group;
    };
    // Each group's squares are fetched while the group before it is drawn.
    Group next = sampled(0);
    for (int i = 0; i < count; i += Ops::kRuns) {
        const Group group = next;
        if (i + Ops::kRuns < count) next = sampled(i + Ops::kRuns);
        if (!group.any) continue;  // nothing of the picture: the target stays
        const Lanes upper = group.upper, lower = group.lower, fx = group.fx, fy = group.fy;
        const Corners<Lanes> alphas{upper & 255, upper >> 8, lower & 255, lower >> 8};
        Lanes alpha = interpolated<Ops>(alphas, fx, fy);
        Lanes b = tintedChannel<Ops>(alphas, alpha, fx, fy, p.tint.b);
        Lanes g = tintedChannel<Ops>(alphas, alpha, fx, fy, p.tint.g);
        Lanes r = tintedChannel<Ops>(alphas, alpha, fx, fy, p.tint.r);
        if (p.opacity != 255) {
            const Lanes o = Lanes{} + p.opacity;
            b = scaled<Ops>(b, o), g = scaled<Ops>(g, o), r = scaled<Ops>(r, o), alpha = scaled<Ops>(alpha, o);
        }
        Lanes blueGreen, redAlpha;
        ops.target(group.runs, blueGreen, redAlpha);
        if (p.additive) {
            b = saturatedSum(b, blueGreen & 255), g = saturatedSum(g, blueGreen >> 8);
            r = saturatedSum(r, redAlpha & 255), alpha = saturatedSum(alpha, redAlpha >> 8);
        } else {
            // No colour of the sample exceeds its alpha, and what is kept of a byte is at most
            // 255 - alpha: the sum never passes 255. A clear sample keeps the byte as it was.
            const Lanes keep = 255 - alpha;
            b += scaled<Ops>(blueGreen & 255, keep), g += scaled<Ops>(blueGreen >> 8, keep);
            r += scaled<Ops>(redAlpha & 255, keep), alpha += scaled<Ops>(redAlpha >> 8, keep);
        }
        ops.store(group.runs, b | g << 8, r | alpha << 8);
    }
}

using RunsKernel = void (*)(const Pass&, const Run*, int);

#ifdef MOONPETAL_WIDE_KERNEL
[[gnu::target("avx2"), gnu::flatten]] void blendRunsWide(const Pass& p, const Run* runs, int count) {
    blendRuns<Wide>(p, runs, count);
}
MOONPETAL_AVX512 [[gnu::flatten]] void blendRunsWidest(const Pass& p, const Run* runs, int count) {
    blendRuns<Widest>(p, runs, count);
}
#endif

RunsKernel chosenKernel() {
#ifdef MOONPETAL_WIDE_KERNEL
    if (vectorUnit() == VectorUnit::Avx512) return blendRunsWidest;
    if (vectorUnit() == VectorUnit::Avx2) return blendRunsWide;
#endif
    return blendRuns<Narrow>;
}

// A value for each of two rows, worked out together: one instruction for both on the plain
// vector unit (SSE2, or SIMD128 on a page).
using RowPair = double __attribute__((vector_size(16)));
using RowPairWhole = std::int32_t __attribute__((vector_size(8)));

[[gnu::always_inline]] inline RowPair larger(RowPair a, RowPair b) { return a > b ? a : b; }
[[gnu::always_inline]] inline RowPair smaller(RowPair a, RowPair b) { return a < b ? a : b; }

// Where along a row the samples start within [low, high) on one axis, row after row as the
// start moves by `rowStep`: k from the row's `enters` to its `leaves`, in floating point, each
// bound widened by more than it can be off by. Level with the axis (no step), everywhere.
class StepsWithin {
public:
    StepsWithin(std::int64_t start, std::int64_t step, std::int64_t rowStep, std::int64_t low, std::int64_t high,
                int rows) {
        if (step == 0) return;
        bounded_ = true;
        const double a = double(low - start) / double(step), b = double(high - start) / double(step);
        perRow_ = -double(rowStep) / double(step);
        // A few roundings, each within 2^-53 of what it rounds.
        const double margin = (std::fabs(a) + std::fabs(b) + rows * std::fabs(perRow_)) * 0x1p-40 + 0x1p-30;
        enters_ = std::min(a, b) - margin, leaves_ = std::max(a, b) + margin;
    }
    // The first step past it, and the last before it, either exactly or one more: at row 0,
    // and on each of a pair of rows.
    double enters() const { return enters_; }
    double leaves() const { return leaves_; }
    RowPair enters(RowPair rows) const { return enters_ + rows * perRow_; }
    RowPair leaves(RowPair rows) const { return leaves_ + rows * perRow_; }
    double perRow() const { return perRow_; }
    bool bounded() const { return bounded_; }

private:
    double enters_ = -1e300, leaves_ = 1e300, perRow_ = 0;
    bool bounded_ = false;
};

// The greatest whole number at most x, for x within reach of an int: std::floor needs a call
// on the plain x86-64 unit.
inline int wholeBelow(double x) {
    const int toZero = int(x);
    return toZero - (x < toZero);
}

// The rows from `first` to `last` - 1 hold every step that lies within all the bounds at once
// and within the row: where one bound's entering step passes another's leaving one, and those
// move linearly row by row, no step lies within both. A row is left out only where they miss
// each other by more than any rounding (the bounds' own margins are far wider than that).
void rowsWithin(const StepsWithin (&bounds)[4], int columns, int rows, int& first, int& last) {
    struct Line {
        double at, perRow;  // at row 0, and then a row
    };
    Line enters[5] = {{0, 0}}, leaves[5] = {{columns - 1.0, 0}};
    int lines = 1;
    for (const StepsWithin& b : bounds)
        if (b.bounded()) enters[lines] = {b.enters(), b.perRow()}, leaves[lines++] = {b.leaves(), b.perRow()};
    first = 0, last = rows;
    for (int i = 0; i < lines; ++i)
        for (int j = 0; j < lines; ++j) {
            if (i == j) continue;  // a bound's own entering and leaving steps never cross
            // Rows with gap + row × closing past the slack have no step within both.
            const double gap = enters[i].at - leaves[j].at, closing = enters[i].perRow - leaves[j].perRow;
            const double slack = 0x1p-30 + (std::fabs(enters[i].at) + std::fabs(leaves[j].at) +
                                            rows * (std::fabs(enters[i].perRow) + std::fabs(leaves[j].perRow))) *
                                               0x1p-40;
            if (closing == 0) {
                if (gap > slack) last = 0;
                continue;
            }
            // Where they cross, within far less than a row of the rounding of the quotient. (Every
            // pair is divided: that costs less than a branch the pairs take either way at random.)
            const double crossing = std::clamp((slack - gap) / closing, -2.0, rows + 2.0);
            if (closing > 0)
                last = std::min(last, wholeBelow(crossing + 0x1p-20) + 1);
            else
                first = std::max(first, -wholeBelow(0x1p-20 - crossing));
        }
}

}  // namespace

CoverageQuads::CoverageQuads(int width, int height)
    : squares_(new std::uint32_t[size_t(width + 1) * size_t(height + 1) + 1]), stride_(width + 1), rows_(height + 1) {
    squares_[size_t(stride_) * size_t(rows_)] = 0;  // the clear square
}

std::unique_ptr<CoverageQuads> CoverageQuads::of(pixman_image_t* picture) {
    if (pixman_image_get_format(picture) != PIXMAN_a8r8g8b8) return nullptr;
    const int w = pixman_image_get_width(picture), h = pixman_image_get_height(picture);
    if (w > kLargest || h > kLargest) return nullptr;
    const std::uint32_t* bits = pixman_image_get_data(picture);
    const int stride = pixman_image_get_stride(picture) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = bits[std::ptrdiff_t(y) * stride + x];
            if (p != (p >> 24) * 0x01010101u) return nullptr;
        }
    auto alpha = [&](int x, int y) -> std::uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : bits[std::ptrdiff_t(y) * stride + x] >> 24;
    };
    std::unique_ptr<CoverageQuads> quads(new CoverageQuads(w, h));
    CoverageQuads& q = *quads;
    q.x0_ = q.stride_, q.y0_ = q.rows_, q.sum0_ = q.stride_ + q.rows_, q.difference0_ = q.stride_;
    q.difference1_ = -q.rows_;
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            const std::uint32_t square =
                alpha(x - 1, y - 1) | alpha(x, y - 1) << 8 | alpha(x - 1, y) << 16 | alpha(x, y) << 24;
            q.squares_[size_t(y) * size_t(w + 1) + size_t(x)] = square;
            if (square == 0) continue;
            q.x0_ = std::min(q.x0_, x), q.x1_ = std::max(q.x1_, x + 1);
            q.y0_ = std::min(q.y0_, y), q.y1_ = std::max(q.y1_, y + 1);
            q.sum0_ = std::min(q.sum0_, x + y), q.sum1_ = std::max(q.sum1_, x + y + 1);
            q.difference0_ = std::min(q.difference0_, x - y), q.difference1_ = std::max(q.difference1_, x - y + 1);
        }
    return quads;
}

void CoverageQuads::blendBox(std::uint32_t* first, int stride, int columns, int rows, int room, const Sampling& at,
                             Colour tint, std::uint8_t opacity, bool additive) const {
    if (x1_ <= x0_) return;  // a clear picture
    const RunsKernel blend = chosenKernel();
    // A sample starting at texel (x, y) reads square (x + 1, y + 1). One starting at (u, v), with
    // texel (floor u, floor v), has u + v below floor u + floor v + 2 and u - v within one of
    // floor u - floor v.
    constexpr std::int64_t kPixel = 65536;
    const StepsWithin across(at.u, at.du, at.rowDu, (x0_ - 1) * kPixel, (x1_ - 1) * kPixel, rows);
    const StepsWithin down(at.v, at.dv, at.rowDv, (y0_ - 1) * kPixel, (y1_ - 1) * kPixel, rows);
    const StepsWithin sums(std::int64_t(at.u) + at.v, std::int64_t(at.du) + at.dv, std::int64_t(at.rowDu) + at.rowDv,
                           (sum0_ - 2) * kPixel, (sum1_ - 2 + 1) * kPixel, rows);
    const StepsWithin differences(std::int64_t(at.u) - at.v, std::int64_t(at.du) - at.dv,
                                  std::int64_t(at.rowDu) - at.rowDv, (difference0_ - 1) * kPixel, difference1_ * kPixel,
                                  rows);
    const Pass pass{squares_.get() + stride_ + 1,
                    stride_,
                    x0_ - 1,
                    y0_ - 1,
                    unsigned(x1_ - x0_),
                    unsigned(y1_ - y0_),
                    stride_ * rows_ - stride_ - 1,
                    at.du,
                    at.dv,
                    tint,
                    opacity,
                    additive};
    int firstRow, lastRow;
    rowsWithin({across, down, sums, differences}, columns, rows, firstRow, lastRow);
    const std::int32_t runDu = kRun * at.du, runDv = kRun * at.dv;  // from a run's start to the next's
    Run runs[kBatch];
    int found = 0;
    const RowPair none{}, whole = none + double(columns);
    for (int pair = firstRow; pair < lastRow; pair += 2) {
        // From the first whole step at or past where the samples enter to the last at or before
        // where they leave: the start rounded up, as columns less the rest rounded down. (Each
        // lane tests its own sample: the span need only hold every one that reads anything.)
        // Two rows at once; a second past the last is worked out and left.
        const RowPair ys{double(pair), double(pair + 1)};
        const RowPair enters = larger(larger(across.enters(ys), down.enters(ys)),
                                      larger(sums.enters(ys), differences.enters(ys)));
        const RowPair leaves = smaller(smaller(across.leaves(ys), down.leaves(ys)),
                                       smaller(sums.leaves(ys), differences.leaves(ys)));
        const RowPairWhole froms =
            columns - __builtin_convertvector(whole - smaller(larger(enters, none), whole), RowPairWhole);
        const RowPairWhole tos = __builtin_convertvector(smaller(larger(leaves + 1, none), whole), RowPairWhole);
        for (int half = 0; half < 2 && pair + half < lastRow; ++half) {
            const int y = pair + half, from = froms[half], to = tos[half];
            const std::int32_t u = std::int32_t(at.u + std::int64_t(y) * at.rowDu);
            const std::int32_t v = std::int32_t(at.v + std::int64_t(y) * at.rowDv);
            std::uint32_t* row = first + std::ptrdiff_t(y) * stride;
            auto runAt = [&](int k) {
                return Run{row + k, u + k * at.du, v + k * at.dv, std::min(kRun, to - k), k + kRun <= room};
            };
            // Most rows have one run or two: those are written whether there or not, and counted
            // if they are, so that the row's length decides no branch. The second starts a run on.
            if (found > kBatch - 2) blend(pass, runs, std::exchange(found, 0));
            Run* const written = runs + found;
            written[0] = runAt(from);
            written[1] = Run{written[0].out + kRun, written[0].u + runDu, written[0].v + runDv,
                             std::min(kRun, to - from - kRun), from + 2 * kRun <= room};
            found += (to > from) + (to > from + kRun);
            for (int k = from + 2 * kRun; k < to; k += kRun) {
                if (found == kBatch) blend(pass, runs, std::exchange(found, 0));
                runs[found++] = runAt(k);
            }
        }
    }
    if (found > 0) blend(pass, runs, found);
}

}  // namespace engine
