// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/dialog.h"

#include "engine/io/log.h"

namespace engine {
namespace {
DialogPresenter* presenter = nullptr;
}

// Only the pointer is kept, so the presenter must outlive its use; null restores the defaults
// below.
void setDialogPresenter(DialogPresenter* p) { presenter = p; }

void ask(const std::string& question, std::function<void(bool yes)> answered) {
    if (presenter) return presenter->ask(question, std::move(answered));
    // Here the answer comes before ask returns; an empty callback is skipped.
    if (answered) answered(false);
}

void tell(const std::string& message) {
    if (presenter) return presenter->tell(message);
    log(LogLevel::Info, "%s", message.c_str());
}

}  // namespace engine
