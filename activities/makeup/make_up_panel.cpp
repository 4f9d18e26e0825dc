// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/makeup/make_up_categories.h"
#include "engine/actions/action.h"
#include "game/mark.h"
#include "game/numbered.h"
#include "look/touch_areas.h"

using namespace engine::act;
using namespace makeup;

namespace {
// Builds the tool shelf and the thumbnail column and turns the pages of both. Marks on the nodes
// hold the state: a tool's mark says whether it is selected, and a menu's mark says whether its
// arrow may still page. A touch on a tool moves the selection, returns the column to page 1 and
// swaps the thumbnails shown. The arrow handlers read the mark first, then animate the press, then
// change toolPage or thumbPage and set the marks to match. Pages are turned by scale alone, so
// hidden sprites stay in place.
constexpr int kToolPages = 4;
// Thumbnails 1–5 make up page 1 and 6–8 page 2, so the plain look, 8, is on the second page.
constexpr int kFirstOfThumbPage2 = 6;
constexpr float kArrowScale = 0.7f;

// A dimmed arrow still has to receive its press, because its handler is what gives the "not yet"
// answer; the mark, not the menu, decides whether the page turns.
void setEnabled(engine::Menu* menu, bool enabled) { setMarkWithItems(*menu, enabled ? Mark::Usable : Mark::Dimmed); }
bool enabled(const engine::Menu* menu) { return hasMark(*menu, Mark::Usable); }

// The tool rocks between −5 and 5 degrees, one second each way, until deselect() stops it.
void select(engine::Node* tool) {
    setMark(*tool, Mark::Selected);
    tool->runAction(repeatForever(sequence(idle(rotateTo(1.0f, -5)), idle(rotateTo(1.0f, 5)))));
}

// The rocking must stop before the rotation is reset, or it would tilt the tool again on a later
// frame.
void deselect(engine::Node* tool) {
    setMark(*tool, Mark::Usable);
    tool->stopAllActions();
    tool->setRotation(0);
}

// Page 3 gives tools 5 and 6. Pages must stay within 1–4, since page 5 would ask for tools 9 and
// 10, beyond the eight that exist.
std::array<int, 2> toolsOfPage(int page) { return {2 * page - 1, 2 * page}; }
}  // namespace

void MakeUpView::CreateMainPanel() {
    mainPanelLower = addSprite("mainPanelLower", "SV_Main_Panel.png", designPoint({377, 59}, true), 50);
    mainPanelUpper = addSprite("mainPanelUpper", "SV_Main_Panel.png", designPoint({384, 144}, true), 50);
    for (engine::Sprite* panel : {mainPanelLower, mainPanelUpper}) panel->setScale(fx(), fy());
    // The paging buttons' menus carry their enabled state in their marks.
    std::tie(prevButton, prevMenu) =
        addMenuButton("prevButton", "prevMenu", "SV_Previous_Button.png", designPoint({50, 156}, true), uniformScale(),
                      5000, member(&MakeUpView::PrevAction));
    std::tie(nextButton, nextMenu) =
        addMenuButton("nextButton", "nextMenu", "SV_Next_Button.png", designPoint({717, 156}, true), uniformScale(),
                      5000, member(&MakeUpView::NextAction));
    setEnabled(prevMenu, false);  // page 1 is the first
    setEnabled(nextMenu, true);

    for (int t = 1; t <= kTools; ++t) {
        engine::Sprite* tool = addSprite(("toolButtons[" + std::to_string(t) + "]").c_str(),
                                         numberedPicture("MV_Panel_Tool_", t), kParked, 5000);
        tool->setScale(0);
        numbered(toolButtons, t) = tool;
    }
    for (int t : toolsOfPage(1)) numbered(toolButtons, t)->setScale(1.0f);
    select(toolButtons[0]);
    for (size_t t = 0; t < toolButtons.size(); ++t)
        toolButtons[t]->setPosition(designPoint(kMakeupCategories[t].panel.toolAt, true));
}

void MakeUpView::CreateSubPanel() {
    subPanel = addSprite("subPanel", "MV_Thumb_Sub_Panel.png", designPoint({61, 627}), 11);
    subPanel->setScale(fx(), fy());
    std::tie(upButton, upMenu) = addMenuButton("upButton", "upMenu", "MV_Arrow_Up.png", designPoint({60, 990}),
                                               uniformScale() * kArrowScale, 5000, member(&MakeUpView::UpAction));
    std::tie(downButton, downMenu) =
        addMenuButton("downButton", "downMenu", "MV_Arrow_Down.png", designPoint({60, 261}),
                      uniformScale() * kArrowScale, 5000, member(&MakeUpView::DownAction));
    setEnabled(upMenu, false);
    setEnabled(downMenu, true);

    for (size_t c = 0; c < kMakeupCategories.size(); ++c) {
        const MakeupCategory& category = kMakeupCategories[c];
        for (int k = 1; k <= kThumbnails; ++k) {
            engine::Sprite* thumbnail = addSprite(memberName("thumbnails", category.name, k).c_str(),
                                                  numberedPicture(category.panel.thumbnailPicture, k), kParked, 5000);
            thumbnail->setScale(0);
            // Thumbnails get their place once, here; from then on showing and hiding them changes
            // only their scale.
            thumbnail->setPosition(designPoint(numbered(*category.panel.thumbnailAt, k)));
            numbered(thumbnails[c], k) = thumbnail;
        }
    }
    showThumbnails(Hair, 1, false);  // tool 1 is selected from the start
}

// The result counts from 1, so callers subtract 1 to get the category row. Turning the shelf's
// page leaves the marks alone, so the selected tool is found even while it is paged out, and the
// column's arrows keep working for it.
int MakeUpView::selectedTool() const {
    for (size_t t = 0; t < toolButtons.size(); ++t)
        if (hasMark(*toolButtons[t], Mark::Selected)) return int(t) + 1;
    return 0;
}

bool MakeUpView::selectTool() {
    // The selected tool and the paged-out ones (scale 0, no box) let the touch through.
    std::vector<engine::Node*> usable;
    for (engine::Sprite* tool : toolButtons)
        if (hasMark(*tool, Mark::Usable)) usable.push_back(tool);
    // The hit is a position in `usable`, not in toolButtons. With tool 3 selected and the others
    // usable, position 2 is tool 4, which is why the loop below matches by pointer to recover the
    // category row.
    const int hit = touchedAmong(*this, usable, touchLocation, selectedThumbnails());
    for (size_t t = 0; t < toolButtons.size(); ++t) {
        engine::Sprite* tool = toolButtons[t];
        if (hit < 0 || tool != usable[size_t(hit)]) continue;
        EyeRotaionMethod();
        thumbPage = 1;
        setEnabled(downMenu, true);
        setEnabled(upMenu, false);
        HoldTouchOFF(0.5f);
        playEffect("Pick button.mp3");
        for (engine::Sprite* other : toolButtons)
            if (other != tool) deselect(other);
        select(tool);
        for (size_t c = 0; c < thumbnails.size(); ++c)
            if (c != t)
                for (engine::Sprite* thumbnail : thumbnails[c]) thumbnail->setScale(0);
        showThumbnails(t, 1, false);
        // Tells onTouchBegan that the touch is spent, so it does not also pick a thumbnail from
        // the category just opened.
        return true;
    }
    return false;
}

void MakeUpView::showThumbnails(size_t category, int page, bool animated) {
    const float shown = kMakeupCategories[category].panel.thumbnailScale;
    for (int k = 1; k <= kThumbnails; ++k) {
        engine::Sprite* thumbnail = numbered(thumbnails[category], k);
        // True when the thumbnail belongs to the other page: for k = 6 and page 1 it compares true
        // with false and hides it, for k = 6 and page 2 it compares true with true and shows it.
        // Hiding is immediate even when showing is animated.
        if ((k >= kFirstOfThumbPage2) != (page == 2))
            thumbnail->setScale(0);
        else if (animated)
            thumbnail->runAction(scaleTo(0.3f, shown));
        else
            thumbnail->setScale(shown);
    }
}

// The direction and the outgoing pair both depend on the old toolPage, so that field is updated
// only after they are used. Going from page 3 to 4 hides tools 5 and 6, grows 7 and 8, and dims
// the next arrow.
void MakeUpView::showToolPage(int page) {
    const bool forward = page > toolPage;
    for (int t : toolsOfPage(toolPage)) numbered(toolButtons, t)->setScale(0);
    for (int t : toolsOfPage(page)) {
        auto grow = scaleTo(0.3f, 1.0f);
        numbered(toolButtons, t)->runAction(forward ? easeBackOut(std::move(grow)) : easeBackIn(std::move(grow)));
    }
    toolPage = page;
    setEnabled(prevMenu, page > 1);
    setEnabled(nextMenu, page < kToolPages);
}

// The press shrinks the button to 0, so the caller must say what size to return to: the shelf's
// arrows rest at uniformScale(), the column's at 0.7 of it.
void MakeUpView::pagePressed(engine::Node* button, float restScale) {
    button->runAction(sequence(scaleTo(0.2f, 0), scaleTo(0.2f, restScale)));
    playEffect("Other button.mp3");
    HoldTouchOFF(1.0f);
}

// An arrow at the end of its pages answers "not yet" and points at the other one.
void MakeUpView::NextAction() {
    if (!enabled(nextMenu)) {
        notYet.answer(*this, *nextButton, prevButton);
        return;
    }
    pagePressed(nextButton, uniformScale());
    // Repeats the limit that the mark already expresses, so showToolPage() is never asked for page
    // 5 from here.
    if (toolPage < kToolPages) showToolPage(toolPage + 1);
}

void MakeUpView::PrevAction() {
    if (!enabled(prevMenu)) {
        notYet.answer(*this, *prevButton, nextButton);
        return;
    }
    pagePressed(prevButton, uniformScale());
    if (toolPage > 1) showToolPage(toolPage - 1);
}

void MakeUpView::DownAction() {
    const int tool = selectedTool();
    if (tool == 0) return;
    if (!enabled(downMenu)) {
        notYet.answer(*this, *downButton, upButton);
        return;
    }
    pagePressed(downButton, uniformScale() * kArrowScale);
    if (thumbPage != 1) return;
    thumbPage = 2;
    // Tool numbers count from 1 and rows from 0: with tool 6 selected, row 5 shows its thumbnails
    // 6–8.
    showThumbnails(size_t(tool - 1), 2, true);
    setEnabled(upMenu, true);
    setEnabled(downMenu, false);
}

// Mirrors DownAction: the marks of the two arrows are always swapped together with thumbPage, so
// just one of them can page at a time.
void MakeUpView::UpAction() {
    const int tool = selectedTool();
    if (tool == 0) return;
    if (!enabled(upMenu)) {
        notYet.answer(*this, *upButton, downButton);
        return;
    }
    pagePressed(upButton, uniformScale() * kArrowScale);
    if (thumbPage != 2) return;
    thumbPage = 1;
    showThumbnails(size_t(tool - 1), 1, true);
    setEnabled(downMenu, true);
    setEnabled(upMenu, false);
}
