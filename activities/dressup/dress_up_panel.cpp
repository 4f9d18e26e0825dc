// SPDX-License-Identifier: GPL-3.0-or-later
// The wardrobe: nine category tools down the right edge and the thumbnail column on the
// left, two pages per category.
#include <string>

#include "activities/dressup/dress_up_view.h"
#include "engine/actions/action.h"
#include "game/globals.h"
#include "game/mark.h"
#include "game/numbered.h"
#include "look/touch_areas.h"

using namespace engine::act;

namespace {
constexpr float kToolScale = 0.9f;
constexpr float kArrowScale = 0.7f;  // of the uniform button scale
constexpr float kPageLock = 1.0f;    // a tool or an arrow press

// A thumbnail's place: y is scaled to the window where the layout asks for it, and `drop`
// is taken off afterwards unscaled.
struct Spot {
    float x, y, drop;
    bool scaled;
    // Only the y coordinate is treated, x is used as given. scaled(65, 875, 100) gives y = 875 *
    // fy() - 100, so neighbours in such a column stay 100 units apart whatever the window height,
    // while the top of the column follows the layout.
    engine::Vec2 point() const { return {x, (scaled ? y * fy() : y) - drop}; }
};
constexpr Spot at(float x, float y) { return {x, y, 0, false}; }
constexpr Spot scaled(float x, float y, float drop) { return {x, y, drop, true}; }

struct Shelf {
    // Keep this within the length of the delay tables below: enter() stops at the end of its
    // table, so an eighth thumbnail on page 1 would stay hidden after a tool press.
    int firstPageSize;  // thumbnails 1 … this on page 1, the rest up to the plain 9 on page 2
    Spot thumbnails[DressUpView::kItems + 1];
};
// By tool; the two pages share the column and overlap in place.
constexpr Shelf kShelves[DressUpView::kCategories] = {
    // Top
    {5,
     {at(61, 858), at(66, 709), at(67, 561), at(65, 432), at(61, 310), at(65, 865), at(65, 732), at(66, 589),
      at(66, 467)}},
    // Bottom
    {7,
     {scaled(65, 875, 0), scaled(65, 875, 100), scaled(65, 875, 200), scaled(65, 875, 300), scaled(65, 875, 400),
      scaled(65, 875, 500), scaled(65, 875, 600), at(62, 879), at(63, 784)}},
    // Dress
    {7,
     {scaled(65, 875, 0), scaled(65, 875, 100), scaled(65, 875, 200), scaled(65, 875, 300), scaled(65, 875, 400),
      scaled(65, 875, 500), scaled(65, 875, 600), at(62, 862), at(64, 750)}},
    // Bracelet
    {7,
     {scaled(65, 875, 0), scaled(65, 875, 100), scaled(65, 875, 200), scaled(65, 875, 300), scaled(65, 875, 400),
      scaled(65, 875, 500), scaled(65, 875, 600), at(62, 862), at(64, 750)}},
    // Gloves
    {6,
     {scaled(64, 871, 15), scaled(64, 760, 15), scaled(64, 649, 15), scaled(64, 538, 15), scaled(64, 427, 15),
      scaled(64, 316, 15), scaled(64, 871, 15), scaled(64, 760, 15), at(70, 623)}},
    // Lengis
    {5,
     {at(64, 856), at(64, 715), at(64, 574), at(64, 433), at(64, 292), at(64, 856), at(64, 715), at(64, 574),
      at(64, 433)}},
    // Shoes
    {6,
     {at(62, 875), at(62, 775), at(61, 673), at(65, 551), at(65, 430), at(63, 307), at(62, 875), at(62, 775),
      at(65, 670)}},
    // HeadWear
    {7,
     {scaled(65, 875, 0), scaled(65, 875, 100), scaled(65, 875, 200), scaled(65, 875, 300), scaled(65, 875, 400),
      scaled(65, 875, 500), scaled(65, 875, 600), at(62, 862), at(64, 750)}},
    // Mask
    {7,
     {at(62, 875), at(62, 775), at(61, 657), at(66, 554), at(65, 463), at(64, 379), at(67, 288), at(62, 875),
      at(64, 765)}},
};

// How long each page-1 thumbnail waits before it pops in, by its number.
constexpr float kOpeningEntrance[] = {0, 0.1f, 0.2f, 0.3f, 0.3f};           // Top, as the scene opens
constexpr float kToolEntrance[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.4f, 0.4f};  // after a tool press

// Tools count from 1 here. Only the top of the column scales: tool 1 stands at 956 * fy() and tool
// 9 at 956 * fy() - 800.
engine::Vec2 toolPosition(int tool) { return {711, 956 * fy() - 100 * float(tool - 1)}; }

void wobble(engine::Node* tool) {
    setMark(*tool, Mark::Selected);
    tool->runAction(repeatForever(sequence(idle(rotateTo(1.0f, -5)), idle(rotateTo(1.0f, 5)))));
}

template <size_t N>
void enter(const DressUpView::LayerRow& row, const float (&delays)[N], int count) {
    for (int k = 1; k <= count && k <= int(N); ++k)
        numbered(row, k)->runAction(sequence(delay(numbered(delays, k)), easeBackOut(scaleTo(0.3f, 1.0f))));
}
}  // namespace

int DressUpView::firstPageSize(int category) { return kShelves[category].firstPageSize; }

void DressUpView::CreateMainPanel() {
    for (int tool = 1; tool <= kCategories; ++tool) {
        const std::string number = std::to_string(tool);
        engine::Sprite* button =
            addSprite(("toolButtons[" + number + "]").c_str(), "DV_Panel_Tool_" + number + ".png", kParked, 5000);
        button->setScale(kToolScale);
        numbered(toolButtons, tool) = button;
    }
    wobble(toolButtons[0]);
    for (int tool = 1; tool <= kCategories; ++tool) numbered(toolButtons, tool)->setPosition(toolPosition(tool));

    subPanel = addSprite("subPanel", "MV_Thumb_Sub_Panel.png", {68 * fx(), 582 * fy()}, 11);
    subPanel->setScale(fx(), fy());
    const float arrowScale = uniformScale() * kArrowScale;
    std::tie(upButton, upMenu) = addMenuButton("upButton", "upMenu", "MV_Arrow_Up.png", {66, 973}, arrowScale, 5000,
                                               member(&DressUpView::UpAction));
    std::tie(downButton, downMenu) = addMenuButton("downButton", "downMenu", "MV_Arrow_Down.png", {66, 184}, arrowScale,
                                                   5000, member(&DressUpView::DownAction));
    setArrows(1);

    for (int c = 0; c < kCategories; ++c) {
        const std::string member = "thumbnails." + lookName(size_t(kFirstGarmentRow + c));
        const std::string picture = "DV_Thumb_" + lookName(size_t(kFirstGarmentRow + c)) + "_";
        for (int k = 1; k <= kItems + 1; ++k) {
            const std::string number = std::to_string(k);
            engine::Sprite* thumbnail =
                addSprite((member + "[" + number + "]").c_str(), picture + number + ".png", kParked, 5000);
            thumbnail->setScale(0);
            thumbnail->setPosition(numbered(kShelves[c].thumbnails, k).point());
            numbered(thumbnails[size_t(c)], k) = thumbnail;
        }
        if (c == 0) enter(thumbnails[0], kOpeningEntrance, firstPageSize(0));
    }
}

// The tool marks are the only record of the chosen category; there is no separate index to keep in
// step with them.
int DressUpView::selectedCategory() const {
    for (int c = 0; c < kCategories; ++c)
        if (hasMark(*toolButtons[size_t(c)], Mark::Selected)) return c;
    // Falls back to Top if no tool carries the mark.
    return 0;
}

std::vector<engine::Node*> DressUpView::thumbnailsOf(int category) const {
    const LayerRow& row = thumbnails[size_t(category)];
    return {row.begin(), row.begin() + kItems + 1};  // the items and the plain choice
}

bool DressUpView::selectTool() {
    std::vector<engine::Node*> usable;
    for (engine::Sprite* tool : toolButtons)
        if (hasMark(*tool, Mark::Usable)) usable.push_back(tool);
    const int hit = touchedAmong(*this, usable, touchLocation, thumbnailsOf(selectedCategory()));
    for (int c = 0; c < kCategories; ++c) {
        engine::Sprite* tool = toolButtons[size_t(c)];
        if (hit < 0 || tool != usable[size_t(hit)]) continue;
        EyeRotaionMethod();
        thumbPage = 1;
        setArrows(1);
        HoldTouchOFF(kPageLock);
        playEffect("Pick button.mp3");
        for (engine::Sprite* other : toolButtons) {
            if (other == tool) continue;
            setMark(*other, Mark::Usable);
            other->stopAllActions();
            other->setRotation(0);
        }
        wobble(tool);
        for (int other = 0; other < kCategories; ++other)
            if (other != c)
                for (int k = 1; k <= kItems + 1; ++k) numbered(thumbnails[size_t(other)], k)->setScale(0);
        enter(thumbnails[size_t(c)], kToolEntrance, firstPageSize(c));
        return true;
    }
    return false;
}

void DressUpView::UpAction() { turnPage(upButton, upMenu, 2, 1); }
void DressUpView::DownAction() { turnPage(downButton, downMenu, 1, 2); }

void DressUpView::turnPage(engine::MenuItem* arrow, engine::Menu* menu, int from, int to) {
    if (!hasMark(*menu, Mark::Usable)) {  // at the end of the pages: "not yet", the other arrow
        notYet.answer(*this, *arrow, arrow == upButton ? downButton : upButton);
        return;
    }
    const int c = selectedCategory();
    const float rest = uniformScale() * kArrowScale;
    arrow->runAction(sequence(scaleTo(0.2f, 0), scaleTo(0.2f, rest)));
    playEffect("Other button.mp3");
    HoldTouchOFF(kPageLock);
    if (thumbPage != from) return;
    thumbPage = to;
    const int split = firstPageSize(c);
    for (int k = 1; k <= kItems + 1; ++k) {
        engine::Sprite* thumbnail = numbered(thumbnails[size_t(c)], k);
        if ((k <= split) == (to == 1))
            thumbnail->runAction(scaleTo(0.3f, 1.0f));
        else
            thumbnail->setScale(0);
    }
    setArrows(to);
}

// The menus' opacity is the arrows' state.
void DressUpView::setArrows(int page) {
    // Page 1 leaves only the down arrow usable and page 2 only the up arrow, and turnPage() reads
    // these marks to decide whether a press counts.
    setMarkWithItems(*upMenu, page == 1 ? Mark::Dimmed : Mark::Usable);
    setMarkWithItems(*downMenu, page == 1 ? Mark::Usable : Mark::Dimmed);
}
