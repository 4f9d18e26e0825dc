// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include "look/eye_tracker.h"
#include "look/not_yet.h"
#include "screens/praising_screen.h"

// The makeup activity: the girl's bust with every item waiting as a hidden layer, a paged
// shelf of eight tools along the bottom and a paged column of thumbnails on the left.
class MakeUpView : public PraisingScreen {
public:
    static const ScreenSetup kSetup;
    static constexpr int kItems = 7;       // items 1–7 of a category; thumbnail 8 is the plain look
    static constexpr int kThumbnails = 8;  // per category
    static constexpr int kTools = 8;       // one per category

    MakeUpView() : PraisingScreen(kSetup) {}

    void CreateCharacter();
    void CreateMainPanel();
    void CreateSubPanel();

    void Eye_Rotate(engine::Vec2 touch);
    void EyeRotaionMethod();

    void PrevAction();
    void NextAction();
    void UpAction();
    void DownAction();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // The figure
    engine::Sprite* eyeWhite = nullptr;
    engine::Sprite* defaultEyeBall = nullptr;
    engine::Sprite* girlBody = nullptr;
    engine::Sprite* eyeLine = nullptr;
    engine::Sprite* defaultEyeLash = nullptr;
    engine::Sprite* eyeClose = nullptr;
    engine::Sprite* eyeBrow = nullptr;
    engine::Sprite* defaultLips = nullptr;
    engine::Sprite* defaultHair = nullptr;
    // By category (Hair … EarRing), items 1–7 at positions 0–6.
    std::array<std::array<engine::Sprite*, kItems>, 8> useLayers{};
    engine::Vec2 eyeHome;

    // The panels
    engine::Sprite* mainPanelLower = nullptr;
    engine::Sprite* mainPanelUpper = nullptr;
    engine::MenuItem* prevButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::Menu* prevMenu = nullptr;
    engine::Menu* nextMenu = nullptr;
    std::array<engine::Sprite*, kTools> toolButtons{};
    engine::Sprite* subPanel = nullptr;
    engine::MenuItem* upButton = nullptr;
    engine::MenuItem* downButton = nullptr;
    engine::Menu* upMenu = nullptr;
    engine::Menu* downMenu = nullptr;
    NotYetAnswer notYet;  // for a touch on an arrow at the end of its pages
    // By category, thumbnails 1–8 at positions 0–7.
    std::array<std::array<engine::Sprite*, kThumbnails>, 8> thumbnails{};
    int toolPage = 1;   // 1–4
    int thumbPage = 1;  // 1–2

protected:
    void buildContent() override;
    void scheduleOwnCallbacks() override;

private:
    bool selectTool();                    // true when a tool took the touch
    void chooseThumbnail();               // the first shown thumbnail of the selected category under the touch
    void choose(size_t category, int k);  // item k (1–7) or the plain look (8)
    std::vector<engine::Node*> selectedThumbnails() const;
    int selectedTool() const;  // 1–8; 0 when none is
    // Shows a category's thumbnails of one page (scaling in, or at once) and hides the rest.
    void showThumbnails(size_t category, int page, bool animated);
    void showToolPage(int page);
    // A pressed paging button shrinks away and comes back; input rests a second meanwhile.
    void pagePressed(engine::Node* button, float restScale);

    EyeTracker eyes;
};
