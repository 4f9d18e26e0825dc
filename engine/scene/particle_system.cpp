// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/scene/particle_definitions.h"

namespace engine {
namespace {

using Setter = std::function<bool(ParticleConfig&, const pugi::xml_node&)>;

// Reads particle definitions from property-list XML and runs the systems they describe.
// ParticleConfig::parse() finds a setter for each key in a table, and one bad value rejects the
// whole definition. A ParticleSystem copies its config when built and schedules a timer that calls
// advance(), which emits, moves and removes particles and calls finish() once emission is over and
// none are left. Random values come from spread(), whose state is seeded from the file name, so
// the order of its calls decides how a system looks. draw() hands the live particles over as one
// batch of quads.
Setter real(float ParticleConfig::*field) {
    return [field](ParticleConfig& c, const pugi::xml_node& v) {
        if (std::string(v.name()) != "real" && std::string(v.name()) != "integer") return false;
        c.*field = v.text().as_float();
        return true;
    };
}

// Wants exactly four numbers: a fifth fails at once, and three leave i at 3 and fail at the end.
// Entries read before a failure are already written, but parse() then drops the config.
Setter colour(float (ParticleConfig::*field)[4]) {
    return [field](ParticleConfig& c, const pugi::xml_node& v) {
        if (std::string(v.name()) != "array") return false;
        int i = 0;
        for (auto item : v.children()) {
            if (i == 4) return false;
            (c.*field)[i++] = item.text().as_float();
        }
        return i == 4;
    };
}

const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"texture",
         [](ParticleConfig& c, const pugi::xml_node& v) {
             c.texture = v.text().as_string();
             return std::string(v.name()) == "string";
         }},
        {"maxParticles",
         [](ParticleConfig& c, const pugi::xml_node& v) {
             c.maxParticles = v.text().as_int();
             return std::string(v.name()) == "integer" && c.maxParticles >= 0;
         }},
        {"additive",
         [](ParticleConfig& c, const pugi::xml_node& v) {
             // A property list writes a boolean as an empty <true/> or <false/> element, so the
             // tag itself is the value.
             c.additive = std::string(v.name()) == "true";
             return c.additive || std::string(v.name()) == "false";
         }},
        {"duration", real(&ParticleConfig::duration)},
        {"emissionRate", real(&ParticleConfig::emissionRate)},
        {"lifespan", real(&ParticleConfig::lifespan)},
        {"lifespanVariance", real(&ParticleConfig::lifespanVariance)},
        {"angle", real(&ParticleConfig::angle)},
        {"angleVariance", real(&ParticleConfig::angleVariance)},
        {"speed", real(&ParticleConfig::speed)},
        {"speedVariance", real(&ParticleConfig::speedVariance)},
        {"gravityX", real(&ParticleConfig::gravityX)},
        {"gravityY", real(&ParticleConfig::gravityY)},
        {"sourceVarianceX", real(&ParticleConfig::sourceVarianceX)},
        {"sourceVarianceY", real(&ParticleConfig::sourceVarianceY)},
        {"startSize", real(&ParticleConfig::startSize)},
        {"startSizeVariance", real(&ParticleConfig::startSizeVariance)},
        {"endSize", real(&ParticleConfig::endSize)},
        {"endSizeVariance", real(&ParticleConfig::endSizeVariance)},
        {"startSpin", real(&ParticleConfig::startSpin)},
        {"startSpinVariance", real(&ParticleConfig::startSpinVariance)},
        {"endSpin", real(&ParticleConfig::endSpin)},
        {"endSpinVariance", real(&ParticleConfig::endSpinVariance)},
        {"startColour", colour(&ParticleConfig::startColour)},
        {"startColourVariance", colour(&ParticleConfig::startColourVariance)},
        {"endColour", colour(&ParticleConfig::endColour)},
        {"endColourVariance", colour(&ParticleConfig::endColourVariance)},
    };
    return table;
}

std::uint64_t madeSoFar = 0;

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    if (auto result = doc.load_string(xml.c_str()); !result) {
        error = std::string("not a property list: ") + result.description();
        return std::nullopt;
    }
    // pugixml answers a failed lookup with a null node that can be asked again, so one test covers
    // both levels.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> at the top";
        return std::nullopt;
    }
    ParticleConfig config;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().as_string();
        // Keys and values are siblings in pairs: <key>speed</key><real>80</real> sets speed to 80.
        // A key without a value is followed by nothing or by another <key>, and both are refused.
        // A key left out keeps its default; one given twice takes the later value.
        pugi::xml_node value = key.next_sibling();
        auto setter = setters().find(name);
        if (setter == setters().end()) continue;  // keys of newer tools are ignored
        if (!value || !setter->second(config, value)) {
            error = "bad value for \"" + name + "\"";
            return std::nullopt;
        }
    }
    if (config.texture.empty()) {
        error = "no texture";
        return std::nullopt;
    }
    return config;
}

// Setting the lowest bit keeps the seed from being zero, a state xorshift cannot leave. The timer
// is scheduled even without a valid config; the first advance() then ends it.
ParticleSystem::ParticleSystem(const std::string& definitionFile)
    : file_(definitionFile),
      seed_(static_cast<std::uint32_t>(std::hash<std::string>{}(definitionFile)) | 1u),
      serial_(++madeSoFar) {
    Engine& engine = Engine::require();
    if (const ParticleConfig* config = engine.particleDefinitions().find(definitionFile)) {
        config_ = *config;
        valid_ = true;
        texture_ = engine.textures().get(config_.texture);
    }
    // Each tick counts as one nominal frame interval, not as measured time: at 1/60, sixty ticks
    // make one second of particle life however long they took.
    scheduleRepeat(
        "particles", [this] { advance(static_cast<float>(Engine::require().stage().frameInterval())); }, 0, 0);
}

// A negative duration emits without end, while a duration of 0 does not emit at all and the first
// tick finishes the system.
bool ParticleSystem::emitting() const { return valid_ && (config_.duration < 0 || elapsed_ < config_.duration); }

float ParticleSystem::spread(float value, float variance) {
    // xorshift: the same run draws the same particles on every machine.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits fit a float exactly and give 0 to 1 with both ends included. With value 50
    // and variance 10, a unit of 0.75 gives 50 + 10 * 0.5 = 55.
    const float unit = static_cast<float>(seed_ & 0xffffff) / float(0xffffff);
    return value + variance * (unit * 2 - 1);
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Particle p{};
    // The floor keeps life above zero, as the steps below divide by it.
    p.life = std::max(0.01f, spread(c.lifespan, c.lifespanVariance));
    // Braces evaluate from left to right, so x always takes its draw before y.
    p.position = {spread(0, c.sourceVarianceX), spread(0, c.sourceVarianceY)};
    const float radians = spread(c.angle, c.angleVariance) * std::numbers::pi_v<float> / 180;
    const float speed = spread(c.speed, c.speedVariance);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVariance));
    // A negative end size means the particle keeps its start size, and no random draw is spent on
    // it. Otherwise a start of 16, an end of 0 and a life of 2 give a step of -8 a second.
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, spread(c.endSize, c.endSizeVariance));
    p.sizeStep = (endSize - p.size) / p.life;
    p.spin = spread(c.startSpin, c.startSpinVariance);
    p.spinStep = (spread(c.endSpin, c.endSpinVariance) - p.spin) / p.life;
    for (int i = 0; i < 4; ++i) {
        // Both ends are clamped before the step is taken, so the channel runs evenly from one to
        // the other over the particle's life.
        p.colour[i] = std::clamp(spread(c.startColour[i], c.startColourVariance[i]), 0.0f, 1.0f);
        const float end = std::clamp(spread(c.endColour[i], c.endColourVariance[i]), 0.0f, 1.0f);
        p.colourStep[i] = (end - p.colour[i]) / p.life;
    }
    particles_.push_back(p);
}

// New particles are emitted first, so they move and age in the same tick; the dead are removed
// last, just before the test for the end.
void ParticleSystem::advance(float dt) {
    if (!valid_) {
        unschedule("particles");
        return;
    }
    if (emitting()) {
        // Whole particles owed, and only what the system has room for: a rate too large for
        // any number (or no number at all) fills it and no more, instead of owing for ever.
        emitDebt_ = std::min(std::max(0.0f, emitDebt_ + config_.emissionRate * dt), 1e6f);
        // The fraction is carried to the next tick: a rate of 10 at 1/60 second owes about 0.17 a
        // tick, so roughly every sixth tick emits one. The bound of 1e6 above keeps this cast
        // within int.
        const int due = static_cast<int>(emitDebt_);
        // The whole part is written off even when there is too little room, so particles skipped
        // in a full system are not made up later.
        emitDebt_ -= static_cast<float>(due);
        const int room = config_.maxParticles - static_cast<int>(particles_.size());
        for (int i = 0; i < std::min(due, room); ++i) emitOne();
    }
    elapsed_ += dt;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so gravity already counts in this tick's movement.
        p.velocity = p.velocity + Vec2{config_.gravityX, config_.gravityY} * dt;
        p.position = p.position + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        p.spin += p.spinStep * dt;
        for (int i = 0; i < 4; ++i) p.colour[i] = std::clamp(p.colour[i] + p.colourStep[i] * dt, 0.0f, 1.0f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Emission can end well before this: the burst finishes when its last particle has died.
    if (!emitting() && particles_.empty()) finish();
}

void ParticleSystem::finish() {
    // A finished burst stays in the scene by design; it need not tick, nor keep its room
    // (assigning an empty vector would keep the room).
    unschedule("particles");
    std::vector<Particle>().swap(particles_);
    finished_ = true;
    // Of its kind only the newest few stay: whoever keeps a burst keeps the latest one.
    if (!parent()) return;
    // Gathered before anything is removed, since removeFromParent() changes the list of children
    // walked here. Leaving out this system also keeps it from destroying itself while it still
    // runs.
    std::vector<ParticleSystem*> others;  // finished, of this file, but this one
    for (const auto& child : parent()->children()) {
        auto* other = dynamic_cast<ParticleSystem*>(child.get());
        if (other && other != this && other->finished_ && other->file_ == file_) others.push_back(other);
    }
    if (others.size() < kKeptFinished) return;
    std::sort(others.begin(), others.end(), [](auto* a, auto* b) { return a->serial_ < b->serial_; });
    // This burst counts as one of those kept: with 16 others, only i = 0 passes and the oldest
    // goes, leaving 15 and this one.
    for (size_t i = 0; i + kKeptFinished <= others.size(); ++i) others[i]->removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!texture_ || particles_.empty()) return;
    std::vector<Renderer::Quad> quads;
    quads.reserve(particles_.size());
    const float alpha = static_cast<float>(opacity()) / 255.0f;
    const Colour tint = colour();
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // Spin is in degrees and negated, so that a positive spin turns clockwise where y points
        // up.
        const float r = -p.spin * std::numbers::pi_v<float> / 180;
        const float cs = std::cos(r) * half, sn = std::sin(r) * half;
        // The corners of the square turned by r, going round from (-, -): size 16 without spin
        // gives (-8, -8), (8, -8), (8, 8), (-8, 8).
        const Vec2 offsets[4] = {{-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        Renderer::Quad q;
        for (int i = 0; i < 4; ++i) q.corners[i] = nodeToTarget.apply(p.position + offsets[i]);
        // The particle's channels stay within 0 to 1, so the product fits a byte: 0.5 of 255
        // rounds to 128.
        auto channel = [](float v, std::uint8_t t) { return static_cast<std::uint8_t>(std::lround(v * t)); };
        q.colour = {channel(p.colour[0], tint.r), channel(p.colour[1], tint.g), channel(p.colour[2], tint.b),
                    channel(p.colour[3] * alpha, 255)};
        quads.push_back(q);
    }
    renderer.drawQuads(*texture_, quads, config_.additive ? Blend::Additive : Blend::Normal);
}

}  // namespace engine
