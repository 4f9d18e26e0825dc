/*
 * Message boxes are shown through SDL when an engine runs with a window. With no engine or a
 * headless one, a question is answered no at once and a notice goes to the log, so neither waits
 * for a person.
 */
#include "engine/dialog.h"

#include <SDL.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

bool askYesNo(const std::string& title, const std::string& question) {
    Engine* e = Engine::current();
    if (!e || e->headless()) return false;
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
                                                {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"}};
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), question.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    // Only the Yes button counts: a box that fails to show, or is closed without a choice, means
    // no.
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

void tell(const std::string& title, const std::string& message) {
    Engine* e = Engine::current();
    if (!e || e->headless()) {
        log(LogLevel::Info, "%s: %s", title.c_str(), message.c_str());
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine
