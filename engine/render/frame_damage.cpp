#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Beyond this many unmatched quads the edit costs more than drawing what it would spare.
constexpr int kLongestEdit = 96;

bool sameCorners(const Renderer::Quad& a, const Renderer::Quad& b) {
    return std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
}
// Few enough boxes to clip to one by one; beyond this they are gathered into tiles of this
// size (measured on particle clouds and the screens' own changes: 16 and 64 both cost more).
constexpr int kFewBoxes = 24;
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

bool DrawnQuad::samePixels(const DrawnQuad& other) const {
    const Colour4 a = quad.colour, b = other.quad.colour;
    return content == other.content && blend == other.blend && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
           sameCorners(quad, other.quad);
}

void changedBoxes(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after,
                  const std::function<void(const PixelBox&)>& changed) {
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
            // Found: walk back, reporting each quad that only one side draws.
            for (int back = d; back > 0; --back) {
                const std::vector<int>& prior = steps[back];
                const int kk = x - y;
                const bool cameDown = kk == -back || (kk != back && prior[offset + kk - 1] < prior[offset + kk + 1]);
                const int pk = cameDown ? kk + 1 : kk - 1;
                const int px = prior[offset + pk], py = px - pk;
                if (cameDown)
                    changed(b(py).box);
                else
                    changed(a(px).box);
                x = px, y = py;
            }
            return;
        }
    }
    allChanged();
}

}  // namespace engine
