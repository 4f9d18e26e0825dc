// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// The host's static methods by class path, method name and signature: the desktop's stand-in
// for calling into the host activity. Looking up a method nobody registered finds nothing.
class StaticMethods {
public:
    using Method = std::function<void(const std::vector<std::string>& arguments)>;

    static StaticMethods& instance();
    void add(const std::string& classPath, const std::string& name, const std::string& signature, Method method);
    const Method* find(const std::string& classPath, const std::string& name, const std::string& signature) const;
    void clear() { methods_.clear(); }

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> methods_;
};

}  // namespace platform
