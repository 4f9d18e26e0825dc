// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: the scene drawn without its buttons into a picture file, that picture spun in
// inside a frame, the host asked to keep it, and the frame put away again.
#include <initializer_list>

#include "activities/photoshoot/photo_shoot_layout.h"
#include "activities/photoshoot/photo_shoot_view.h"
#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "game/bridge_class.h"
#include "game/globals.h"
#include "platform/host_methods.h"

using namespace engine::act;
using engine::LogLevel;

namespace {
using platform::host::kPictureName;
// The stretched backdrop reaches beyond the window along its longer side; the photo keeps it.
constexpr int kPhotoExtra = 88;
}  // namespace

void PhotoShoot_View::photoAction() {
    menuButton->setScale(0);
    for (engine::Node* button : std::initializer_list<engine::Node*>{bgChangeButton, menuButtonMenu, cameraMenu})
        button->setPosition(kParked);
    playEffect("Camera_sound.mp3");
    engine::Engine& engine = engine::Engine::require();
    engine.textures().removeAll();

    const engine::Size window = engine.stage().windowSize();
    const bool landscape = window.width > window.height;
    engine::RenderTexture captureTexture(int(window.width + (landscape ? kPhotoExtra : 0)),
                                         int(window.height + (landscape ? 0 : kPhotoExtra)));
    // Drawn unsquashed, and squashed again at once, so that no frame on screen shows it so.
    unscheduleAll();
    stopAllActions();
    setScale(1.0f, 1.0f);
    captureTexture.begin();
    captureTexture.drawNode(*this);
    captureTexture.end();
    setScale(1.0f, 0.8f);
    captureTexture.saveToFile(kPictureName);  // encoded and written off the game thread
    after(1.0f, "photoFrame", &PhotoShoot_View::photoFrame);
}

void PhotoShoot_View::photoFrame() {
    engine::FileWriter& files = engine::Engine::require().files();
    const std::filesystem::path path = files.writableDir() / kPictureName;
    // Normally long done; if the disk is slow the picture is waited for rather than shown half
    // written or as the one before.
    files.waitForAll();
    BridgeClass::SaveMyImage();
    engine::log(LogLevel::Debug, "picpath : %s", path.c_str());
    if (files.latest(kPictureName) == engine::FileWriter::Outcome::Written)
        addPhoto(path);
    else
        engine::log(LogLevel::Error, "the photo could not be written to \"%s\"; the frame opens without it",
                    path.c_str());

    frameSprite->setPosition(384, 545);
    frameSprite->setScale(0);
    frameSprite->runAction(spawn(scaleTo(1.0f, 0.85f * fx(), 0.86f * fy()), rotateBy(1.0f, 720)));
    frameBackSprite->setPosition(384, 522);
    frameBackSprite->setScale(0);
    frameBackSprite->runAction(spawn(scaleTo(1.0f, 1.5f * fx(), 1.5f * fy()), rotateBy(1.0f, 720)));
    closeButton->runAction(sequence(delay(1.2f), scaleTo(0.2f, uniformScale())));
}

// Each photo goes over the earlier ones and under the frame's own picture.
void PhotoShoot_View::addPhoto(const std::filesystem::path& file) {
    auto picture = engine::Engine::require().textures().readFile(file);
    if (!picture) {
        engine::log(LogLevel::Error, "cannot read the photo back from \"%s\"; the frame opens without it",
                    file.c_str());
        return;
    }
    // The new photo covers the earlier ones exactly: they keep their place in the frame, but
    // not their pixels, so a child taking photo after photo does not fill the memory.
    for (const auto& child : frameSprite->children()) {
        auto* earlier = dynamic_cast<engine::Sprite*>(child.get());
        if (!earlier || earlier->name() != "photoSprite") continue;
        const engine::Size size = earlier->contentSize();
        earlier->setTexture(nullptr);
        earlier->setContentSize(size);
    }
    auto photo = std::make_unique<engine::Sprite>(std::move(picture));
    photo->setName("photoSprite");
    const engine::Size frame = frameSprite->contentSize();
    photo->setPosition(frame.width * 0.5f + 11, frame.height * 0.5f);
    photo->setScale(0.85f, 0.8f);
    frameSprite->addChild(std::move(photo), -1);
}

void PhotoShoot_View::imgCloseAction() {
    menuButton->setScale(1.0f);
    playEffect("UI button.mp3");
    closeButton->setScale(0);
    frameSprite->setPosition(kParked);
    frameBackSprite->setPosition(kParked);
    bgChangeButton->setPosition(photoset::bgChangeButtonAtRest());
    cameraMenu->setPosition(photoset::cameraMenuAtRest());
    menuButtonMenu->setPosition(photoset::kMenuAtRest);
}
