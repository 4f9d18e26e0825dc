// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "screens/screen.h"

// How a way out of the game shows when a parent's settings switched it off, or it leads nowhere.
inline constexpr int kClosedOpacity = 110;

// The parental guide's pages, opened in the system browser.
namespace pages {
inline constexpr const char* kTermsOfUse = "https://www.kitebloom.com/terms-of-use";
inline constexpr const char* kPrivacyPolicy = "https://www.kitebloom.com/privacy-policy";
}  // namespace pages

// A screen with the parental guide: its opening label, and the popup with the privacy notice,
// the two links and the close button. The title screen is one; the guide knows nothing of it.
class ParentalGuideScreen : public Screen {
public:
    using Screen::Screen;

    void Parental_Control();

    engine::Label* parentalButton = nullptr;  // opens the popup
    // The popup: its card and close button, and on the card the title, the notice and its links.
    engine::Sprite *parentalPopup = nullptr, *popupCloseButton = nullptr;
    engine::Label *popupTitle = nullptr, *privacyText = nullptr, *termsLink = nullptr, *privacyLink = nullptr;

protected:
    bool popupVisible() const;
    bool popupTouch();  // the parental guide's own targets; true when one was hit

private:
    void openPopup();
    void closePopup();
    void openPage(engine::Node* link, const char* address);
    void layLinksInNotice(const std::vector<float>& linkWidths);
};
