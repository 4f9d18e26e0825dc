// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/frontends/dialog.h"
#include "screens/modal_card.h"

// The host's and the plug-ins' questions and notices, drawn on a card inside the game. A
// question has Yes (or Enter) and No (or the back key); a notice has OK, which either key
// also presses.
class InGameDialogs : public engine::DialogPresenter {
public:
    static InGameDialogs& instance();
    void ask(const std::string& question, std::function<void(bool yes)> answered) override;
    void tell(const std::string& message) override;
    // The open dialog as state dumps show it (kind, text, where its buttons are), or null.
    static nlohmann::json describeOpen();
};
