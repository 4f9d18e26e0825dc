// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {
namespace {
// Beyond this many unmatched quads the edit costs more than drawing what it would spare.
constexpr int kLongestEdit = 96;

bool sameCorners(const Renderer::Quad& a, const Renderer::Quad& b) {
    return std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
}

bool sameColour(Colour4 a, Colour4 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// Few enough boxes to clip to one by one; beyond this they are gathered into tiles of this
// size (measured on particle clouds: tiles of 16 and 64 both cost more). A breathing figure
// changes some 30 rows and columns a frame, which stay as they are.
constexpr int kFewBoxes = 64;
constexpr int kTile = 32;
}  // namespace

void ChangedArea::add(const PixelBox& box) {
    PixelBox b{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_), std::min(box.y1, height_)};
    if (!b.empty()) boxes_.push_back(b);
}

std::vector<PixelBox> ChangedArea::cover() const {
    if (boxes_.size() <= kFewBoxes) return boxes_;
    const int columns = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
    std::vector<char> marked(size_t(columns) * rows, 0);
    for (const PixelBox& b : boxes_)
        for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
            std::memset(&marked[size_t(ty) * columns + b.x0 / kTile], 1, (b.x1 - 1) / kTile - b.x0 / kTile + 1);
    std::vector<PixelBox> tiles;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < columns;) {
            if (!marked[size_t(ty) * columns + tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < columns && marked[size_t(ty) * columns + tx]) ++tx;
            tiles.push_back({start * kTile, ty * kTile, std::min(tx * kTile, width_), std::min((ty + 1) * kTile, height_)});
        }
    return tiles;
}

namespace {
// The picture pixel an output pixel's centre lands on, along one axis, or nothing when it
// lands off the picture or too near a pixel's edge to be sure: the renderer's fixed-point
// sampling differs from these doubles by about 2^-16 a pixel away from the drawn box's corner,
// so the margin grows with that distance (and covers the rounding of dividing by a product).
struct AxisSampling {
    double start, perPixel;  // perPixel: 1 / the step
    int pictures, boxCorner;
    std::optional<int> at(int pixel) const {
        const double at = (pixel + 0.5 - start) * perPixel;
        if (!(at >= 0) || at >= pictures) return std::nullopt;
        const double margin = (std::abs(pixel - boxCorner) + 2) / 32768.0 + 1.0 / 16384;
        const int whole = int(at);  // at is within an int, and not below 0: no floor needed
        if (at - whole < margin || whole + 1 - at < margin) return std::nullopt;
        return whole;
    }
};

// Runs of pixels along one axis, over [from, to), whose picture pixel differs between two
// samplings or is uncertain in either, each handed on as [a, b). Runs closer than a few pixels
// are handed on as one: pixman clips every quad to each box in turn, and a few more rows cost
// less than another box.
template <typename Run>
void differingRuns(int from, int to, const AxisSampling& before, const AxisSampling& after, const Run& run) {
    constexpr int kJoinedGap = 8;  // measured on the title's breathing figure: 0 costs a third more
    // Sampled alike (a picture moving only up and down, for its columns), only the uncertain
    // pixels differ.
    const bool alike = std::memcmp(&before, &after, sizeof before) == 0;
    int start = -1, end = -1;
    for (int p = from; p < to; ++p) {
        const std::optional<int> a = before.at(p);
        if (alike ? a.has_value() : a && a == after.at(p)) continue;
        if (start >= 0 && p - end >= kJoinedGap) run(start, end), start = -1;
        if (start < 0) start = p;
        end = p + 1;
    }
    if (start >= 0) run(start, end);
}

// The changed boxes of one quad drawn again differently, as finely as can be told.
void changedBetween(const DrawnQuad& a, const DrawnQuad& b, size_t afterIndex, const SamplingOf& samplingOf,
                    const std::function<void(const PixelBox&)>& changed) {
    // Only the same picture drawn the same way but for its place and scale is worth asking how
    // it samples.
    const bool alike = a.content == b.content && a.blend == b.blend && a.blend != Blend::Replace &&
                       sameColour(a.quad.colour, b.quad.colour);
    const UprightSampling sa = alike ? samplingOf(a, afterIndex) : UprightSampling{};
    const UprightSampling sb = sa.upright ? samplingOf(b, afterIndex) : UprightSampling{};
    if (!sa.upright || !sb.upright) return changed(a.box), changed(b.box);
    // Either box, or both: outside them neither frame drew this quad.
    const PixelBox all{std::min(a.box.x0, b.box.x0), std::min(a.box.y0, b.box.y0), std::max(a.box.x1, b.box.x1),
                       std::max(a.box.y1, b.box.y1)};
    // A pixel shows the same picture pixel in both frames when its column and its row both
    // do; so the changed pixels lie in the differing columns and the differing rows.
    auto column = [](const DrawnQuad& q, const UprightSampling& s) {
        return AxisSampling{s.left, 1 / s.across, s.width, q.box.x0};
    };
    auto row = [](const DrawnQuad& q, const UprightSampling& s) {
        return AxisSampling{s.top, 1 / s.down, s.height, q.box.y0};
    };
    differingRuns(all.x0, all.x1, column(a, sa), column(b, sb),
                  [&](int x0, int x1) { changed({x0, all.y0, x1, all.y1}); });
    differingRuns(all.y0, all.y1, row(a, sa), row(b, sb), [&](int y0, int y1) { changed({all.x0, y0, all.x1, y1}); });
}
}  // namespace

bool DrawnQuad::samePixels(const DrawnQuad& other) const {
    return content == other.content && blend == other.blend && sameColour(quad.colour, other.quad.colour) &&
           sameCorners(quad, other.quad);
}

void changedBoxes(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after,
                  const SamplingOf& samplingOf, const std::function<void(const PixelBox&)>& changed) {
    // The common start and end are matched outright; the shortest edit runs on what is between.
    size_t start = 0;
    while (start < before.size() && start < after.size() && before[start].samePixels(after[start])) ++start;
    size_t endA = before.size(), endB = after.size();
    while (endA > start && endB > start && before[endA - 1].samePixels(after[endB - 1])) --endA, --endB;
    const int n = int(endA - start), m = int(endB - start);
    auto a = [&](int i) -> const DrawnQuad& { return before[start + i]; };
    auto b = [&](int i) -> const DrawnQuad& { return after[start + i]; };
    auto allChanged = [&] {
        for (int i = 0; i < n; ++i) changed(a(i).box);
        for (int i = 0; i < m; ++i) changed(b(i).box);
    };
    if (n == 0 || m == 0) return allChanged();

    // The greedy shortest-edit search: furthest[k] is how far into `before` an edit of d steps
    // reaches along diagonal k (x - y = k); each step's row is kept to trace the edit back.
    const int limit = std::min(n + m, kLongestEdit), offset = limit + 1;
    std::vector<int> furthest(2 * limit + 3, 0);
    std::vector<std::vector<int>> steps;
    for (int d = 0; d <= limit; ++d) {
        steps.push_back(furthest);
        for (int k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && furthest[offset + k - 1] < furthest[offset + k + 1]);
            int x = down ? furthest[offset + k + 1] : furthest[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a(x).samePixels(b(y))) ++x, ++y;
            furthest[offset + k] = x;
            if (x < n || y < m) continue;
            // Found: walk back through the edit. Quads that only one side draws come in runs
            // between shared ones; a run that drops as many quads as it adds has drawn each of
            // them again, changed, and each pair is compared on its own.
            std::vector<int> dropped, added;
            auto endRun = [&] {
                const bool paired = dropped.size() == added.size();
                for (size_t i = 0; i < dropped.size() || i < added.size(); ++i) {
                    if (paired) {
                        changedBetween(a(dropped[i]), b(added[i]), start + size_t(added[i]), samplingOf, changed);
                        continue;
                    }
                    if (i < dropped.size()) changed(a(dropped[i]).box);
                    if (i < added.size()) changed(b(added[i]).box);
                }
                dropped.clear(), added.clear();
            };
            for (int back = d; back > 0; --back) {
                const std::vector<int>& prior = steps[back];
                const int kk = x - y;
                const bool cameDown = kk == -back || (kk != back && prior[offset + kk - 1] < prior[offset + kk + 1]);
                const int pk = cameDown ? kk + 1 : kk - 1;
                const int px = prior[offset + pk], py = px - pk;
                const int ex = cameDown ? px : px + 1, ey = cameDown ? py + 1 : py;  // where the edit step ended
                if (ex != x || ey != y) endRun();  // shared quads lay between this step and the last
                if (cameDown)
                    added.insert(added.begin(), py);
                else
                    dropped.insert(dropped.begin(), px);
                x = px, y = py;
            }
            endRun();
            return;
        }
    }
    allChanged();
}

}  // namespace engine
