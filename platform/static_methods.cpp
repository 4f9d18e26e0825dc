// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/static_methods.h"

namespace platform {

// Keeps one process-wide table of callbacks keyed by class path, name and signature together, so
// one name with two signatures makes two entries.
StaticMethods& StaticMethods::instance() {
    static StaticMethods registry;
    return registry;
}

void StaticMethods::add(const std::string& classPath, const std::string& name, const std::string& signature,
                        Method method) {
    // Adding under a key already present replaces the earlier method.
    methods_[{classPath, name, signature}] = std::move(method);
}

const StaticMethods::Method* StaticMethods::find(const std::string& classPath, const std::string& name,
                                                 const std::string& signature) const {
    auto it = methods_.find({classPath, name, signature});
    return it == methods_.end() ? nullptr : &it->second;
}

}  // namespace platform
