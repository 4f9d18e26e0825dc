// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/render_texture.h"

#include <SDL.h>

#include "engine/engine.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

// Holds an off-screen target that node trees are drawn into between begin and end, and that is
// then shown like a picture. Drawing is redirected through the renderer's target stack, so each
// push here needs its pop. If creation fails, the content size is still set, but clearing and
// drawing do nothing.
RenderTexture::RenderTexture(int width, int height) {
    Renderer* r = Engine::require().renderer();
    if (r) texture_ = r->createTarget(width, height);
    if (!valid()) log(LogLevel::Error, "cannot create a %d x %d render texture", width, height);
    setContentSize({float(width), float(height)});
}

bool RenderTexture::valid() const { return texture_ && texture_->rendered(); }

void RenderTexture::clear(Colour4 colour) {
    if (!valid()) return;
    Renderer& r = *Engine::require().renderer();
    r.pushTarget(*texture_);
    r.clear(colour);
    r.popTarget();
    transparent_ = colour.a == 0;
}

// A repeated begin is ignored, so a single end pops the single target pushed. From here the
// texture counts as drawn into, even if no node follows.
void RenderTexture::begin() {
    if (!valid() || drawing_) return;
    Engine::require().renderer()->pushTarget(*texture_);
    drawing_ = true;
    transparent_ = false;
}

void RenderTexture::drawNode(Node& node) { drawNode(node, node.parent() ? node.parent()->nodeToWorld() : Affine{}); }

void RenderTexture::drawNode(Node& node, const Affine& parentToTarget) {
    if (!drawing_) return;
    node.visit(*Engine::require().renderer(), parentToTarget);
}

void RenderTexture::end() {
    if (!drawing_) return;
    Engine::require().renderer()->popTarget();
    drawing_ = false;
}

void RenderTexture::saveToFile(const std::string& name, std::function<void(bool)> done) {
    Engine& engine = Engine::require();
    SDL_Surface* pixels = nullptr;
    if (valid()) {
        // readPixels reads whichever target is current, so the texture goes on top just for the
        // read.
        engine.renderer()->pushTarget(*texture_);
        pixels = engine.renderer()->readPixels();
        engine.renderer()->popTarget();
    }
    // Without a valid texture the surface is null, yet `done` is still handed on.
    engine.files().savePng(name, pixels, std::move(done));
}

void RenderTexture::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!valid() || transparent_) return;  // a cleared texture would blend nothing onto the frame
    renderer.drawPicture(*texture_, nodeToTarget, contentSize(), colour(), opacity());
}

}  // namespace engine
