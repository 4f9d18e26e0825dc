// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/state.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {
// Turns a running engine into one JSON object. describeEngine starts from the stage's running
// scene, describeTree walks that scene's nodes recursively, and the journal's channels are copied
// in beside the tree. Positions, scales, rotations and times are rounded to three decimals, so
// 1.23456 is shown as 1.235.
double rounded(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

nlohmann::json describeTree(const Node& node) {
    const Rect box = node.boundingBox();
    nlohmann::json j = {
        {"name", node.name()},
        {"kind", node.kind()},
        {"x", rounded(node.position().x)},
        {"y", rounded(node.position().y)},
        {"anchor", {rounded(node.anchor().x), rounded(node.anchor().y)}},
        {"scale_x", rounded(node.scaleX())},
        {"scale_y", rounded(node.scaleY())},
        {"rotation", rounded(node.rotation())},
        {"opacity", node.opacity()},
        {"colour", {node.colour().r, node.colour().g, node.colour().b}},
        {"visible", node.visible()},
        {"z", node.zOrder()},
        {"box", {rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)}},
        {"actions", node.numberOfRunningActions()},
    };
    // The casts are tried independently, so a node gets the extra keys of each type it matches,
    // and a node matching none has no such key at all.
    if (auto* s = dynamic_cast<const Sprite*>(&node)) j["picture"] = s->picture();
    if (auto* m = dynamic_cast<const MenuItem*>(&node)) j["picture"] = m->picture();
    if (auto* l = dynamic_cast<const Label*>(&node)) j["text"] = l->text();
    if (auto* p = dynamic_cast<const ParticleSystem*>(&node)) {
        j["definition"] = p->definition();
        j["particles"] = p->liveParticles();
    }
    nlohmann::json children = nlohmann::json::array();
    // Children keep the order the node holds them in, and each brings its own subtree.
    for (const auto& child : node.children()) children.push_back(describeTree(*child));
    j["children"] = std::move(children);
    return j;
}

nlohmann::json describeEngine(Engine& engine) {
    // May be null: the dump then has an empty scene name and an empty node list, otherwise a list
    // holding just the root.
    Scene* scene = engine.stage().runningScene();
    nlohmann::json j = {
        {"time", rounded(engine.time())},
        {"scene", scene ? scene->screenClass() : ""},
        {"input_enabled", engine.input().enabled()},
        {"nodes", scene ? nlohmann::json::array({describeTree(*scene)}) : nlohmann::json::array()},
        {"focus", nullptr},
    };
    // Without a ringed item the focus stays null, so the key is present either way.
    if (const auto ringed = engine.focus().ringed())
        j["focus"] = {{"name", ringed->name}, {"point", {rounded(ringed->point.x), rounded(ringed->point.y)}}};
    // A channel with no entries comes back as an empty array, so readers find each of these keys.
    for (const char* channel : {"sounds", "music", "host_calls", "plugin_calls", "urls", "files", "log"})
        j[channel] = engine.journal().channel(channel);
    return j;
}

}  // namespace engine
