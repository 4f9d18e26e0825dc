#pragma once

#include <array>
#include <string>
#include <vector>

#include "look/eye_tracker.h"
#include "look/praising_screen.h"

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

    engine::Sprite* girlBody = nullptr;
    engine::Sprite* defaultTop = nullptr;
    engine::Sprite* defaultBottom = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* eyeWhite = nullptr;
    engine::Sprite* defaultEyeBall = nullptr;
    engine::Sprite* eyeLine = nullptr;
    engine::Sprite* defaultEyeLash = nullptr;
    engine::Sprite* eyeClose = nullptr;
    engine::Sprite* eyeBrow = nullptr;
    engine::Sprite* defaultLips = nullptr;
    engine::Sprite* defaultHair = nullptr;
    engine::Vec2 eyeHome;
    // One row per look-state category, in the look state's order: the eight makeup rows
    // (items 1–7), then the nine garment rows (items 1–8) in tool order.
    std::array<LayerRow, 17> useLayers{};

    std::array<engine::Sprite*, kCategories> toolButtons{};
    engine::Sprite* subPanel = nullptr;
    engine::MenuItem* upButton = nullptr;
    engine::MenuItem* downButton = nullptr;
    engine::Menu* upMenu = nullptr;
    engine::Menu* downMenu = nullptr;
    std::array<LayerRow, kCategories> thumbnails{};  // by tool; entry k − 1 holds thumbnail k
    int thumbPage = 1;

    // The item layers of a garment category (0 = Top, in tool order).
    static constexpr int kFirstGarmentRow = 8;
    LayerRow& garmentLayers(int category) { return useLayers[size_t(kFirstGarmentRow + category)]; }

protected:
    void buildContent() override;
    void scheduleOwnCallbacks() override;

private:
    // A figure position: design point scaled to the window, y dropped by the tall layout.
    static engine::Vec2 figurePoint(engine::Vec2 design);
    static std::string categoryName(int row);  // "Hair", "Top": the look-state array's name without "_Array"
    void wearMakeup(LayerRow& row, engine::Sprite* plainLayer, int category);

    static int firstPageSize(int category);
    int selectedCategory() const;
    bool selectTool();
    void turnPage(engine::MenuItem* arrow, engine::Menu* menu, int from, int to);
    void setArrows(int page);

    void choose(int category, int k);
    bool alreadyShown(int category, int k);
    void wearItem(int category, int k);
    void wearPlain(int category);
    std::vector<engine::Sprite*> layersOf(unsigned covers);

    EyeTracker eyes;
};
