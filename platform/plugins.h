// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>

namespace platform {

// What the ads plug-in tells the current screen: that a placement's banner has loaded.
class AdListener {
public:
    virtual ~AdListener();
    virtual void onAdLoaded(const std::string& placement) {}
    // How state dumps name this listener.
    virtual std::string adListenerName() const { return "listener"; }
};

// The desktop has no real ads, reviews or analytics: each call is recorded, banners report
// themselves loaded once, on the frame after they were first asked for, and a review is asked
// for on the page that pages::reviewPage names.
namespace ads {
void start();
void showBanner(const std::string& placement);
void setListener(AdListener* listener);
void removeListener();
AdListener* listener();
void reset();  // a new run: no placement asked for, no listener
}  // namespace ads

namespace review {
void start(const char* configuration);
void show(bool force);
}  // namespace review

namespace analytics {
void start(const char* configuration);
}  // namespace analytics

}  // namespace platform
