#pragma once

#include <optional>
#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "screens/parent_gate.h"
#include "screens/screen.h"

// The title screen: the breathing girl, the title, five buttons, the music switch, the
// snapshot for sharing and the parental guide popup.
class Main_Screen : public Screen {
public:
    static const ScreenSetup kSetup;
    Main_Screen() : Screen(kSetup) {}

    void CreateCharacter();
    void Background_Sound();
    void Buttons_ideal();
    void takescreenshot();
    void Play_method();
    void Parental_Control();

    // The title's ways out of the game.
    enum class Way { None, GamePage, Review, Share };
    static std::optional<ParentGate::Leads> leadsOf(Way way);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    engine::Sprite* girlSprite = nullptr;
    engine::Sprite* blinkSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::ParticleSystem* playParticle = nullptr;

    engine::Label* parentalButton = nullptr;
    engine::Sprite* parentalPopup = nullptr;
    engine::Sprite* popupCloseButton = nullptr;
    engine::Label* privacyText = nullptr;
    engine::Label* popupTitle = nullptr;
    engine::Label* termsLink = nullptr;
    engine::Label* privacyLink = nullptr;

protected:
    void buildContent() override;
    void scheduleOwnCallbacks() override;

private:
    bool popupVisible() const;
    void toggleSound();
    void rate();
    void share();
    void play();
    void moreApps();
    bool popupTouch();  // the parental guide's own targets; true when one was hit
    void openPopup();
    void closePopup();
    void openPage(engine::Node* link, const char* address);
    void layLinksInNotice(const std::vector<float>& linkWidths);
};

// How a way out of the game shows when a parent's settings switched it off, or it leads nowhere.
inline constexpr int kClosedOpacity = 110;

// The parental guide's pages, opened in the system browser.
namespace pages {
inline constexpr const char* kTermsOfUse = "https://www.kitebloom.com/terms-of-use";
inline constexpr const char* kPrivacyPolicy = "https://www.kitebloom.com/privacy-policy";
}  // namespace pages
