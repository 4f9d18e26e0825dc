// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "look/eye_tracker.h"
#include "look/not_yet.h"
#include "look/standing_figure.h"
#include "screens/praising_screen.h"

// The dress-up activity: the standing girl in the makeup of the last makeup visit, the
// wardrobe of nine garment categories down the right edge, and garments that fly onto her.
class DressUpView : public PraisingScreen {
public:
    static const ScreenSetup kSetup;
    DressUpView();

    static constexpr int kCategories = 9;              // garment categories, one per tool, Top first
    static constexpr int kItems = 8;                   // items per category; thumbnail 9 is the plain choice
    using LayerRow = std::array<engine::Sprite*, 20>;  // entry k − 1 holds item k

    // The figure
    void CreateCharacter_Maintain_Makeup();
    void Eye_Rotate(engine::Vec2 touch);
    void EyeRotaionMethod();

    // The wardrobe
    void CreateMainPanel();
    void UpAction();
    void DownAction();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    StandingFigure figure;
    engine::Vec2 eyeHome;

    std::array<engine::Sprite*, kCategories> toolButtons{};
    engine::Sprite* subPanel = nullptr;
    engine::MenuItem* upButton = nullptr;
    engine::MenuItem* downButton = nullptr;
    engine::Menu* upMenu = nullptr;
    engine::Menu* downMenu = nullptr;
    NotYetAnswer notYet;                             // for a touch on an arrow at the end of its pages
    std::array<LayerRow, kCategories> thumbnails{};  // by tool; entry k − 1 holds thumbnail k
    int thumbPage = 1;

    // The item layers of a garment category (0 = Top, in tool order), which follows the makeup
    // in the look state's order.
    static constexpr int kFirstGarmentRow = 8;
    StandingFigure::Items& garmentLayers(int category) { return figure.useLayers[size_t(kFirstGarmentRow + category)]; }

protected:
    void buildContent() override;
    void scheduleOwnCallbacks() override;

private:
    static int firstPageSize(int category);
    int selectedCategory() const;
    bool selectTool();
    std::vector<engine::Node*> thumbnailsOf(int category) const;
    void turnPage(engine::MenuItem* arrow, engine::Menu* menu, int from, int to);
    void setArrows(int page);

    void choose(int category, int k);
    bool alreadyShown(int category, int k);
    void wearItem(int category, int k);
    void wearPlain(int category);

    EyeTracker eyes;
};
