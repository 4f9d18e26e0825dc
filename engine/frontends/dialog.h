// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace engine {

// Questions and notices the host and the plug-ins put to the player. The game draws them
// inside its own frame and answers later, so no frame ever waits for them. Until the game
// says who draws them, a question is answered no and a notice is only logged.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual void ask(const std::string& question, std::function<void(bool yes)> answered) = 0;
    virtual void tell(const std::string& message) = 0;
};

void setDialogPresenter(DialogPresenter* presenter);
void ask(const std::string& question, std::function<void(bool yes)> answered);
void tell(const std::string& message);

}  // namespace engine
