// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: the photo written, framed and handed to the host, the frame closed, and what
// happens when the photo cannot be written or kept.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "photo_shoot_test.h"

namespace {
// A PNG read back as RGBA rows.
class Picture {
public:
    // Leaves the picture empty if the file cannot be read, so valid() must be checked before the
    // size or a pixel is asked for.
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* read = IMG_Load(file.c_str())) {
            // One fixed four-byte layout lets at() read pixels the same way whatever the file's
            // own format.
            rgba_ = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
            // Taken from the surface as loaded, because the converted one has an alpha channel in
            // every case.
            hasAlpha_ = SDL_ISPIXELFORMAT_ALPHA(read->format->format);
            SDL_FreeSurface(read);
        }
    }
    // SDL_FreeSurface accepts null, so a picture that failed to load needs no special case.
    ~Picture() { SDL_FreeSurface(rgba_); }
    // A copy would free the same surface twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool valid() const { return rgba_ != nullptr; }
    bool hasAlpha() const { return hasAlpha_; }
    int width() const { return rgba_->w; }
    int height() const { return rgba_->h; }
    // Row 0 is the top. The pitch is in bytes and may include padding, so it is divided by 4 to
    // step in pixels.
    SDL_Color at(int x, int row) const {
        SDL_Color c{};
        const Uint32 v = static_cast<const Uint32*>(rgba_->pixels)[row * (rgba_->pitch / 4) + x];
        SDL_GetRGBA(v, rgba_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    SDL_Surface* rgba_ = nullptr;
    bool hasAlpha_ = false;
};

// Compares channel by channel and leaves alpha out.
bool near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Yields an empty string for a file that cannot be opened.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a design point of the unsquashed scene lands in a photo of 1112 rows, and in a backdrop
// picture (768 x 1024) stretched 1.25 about the middle.
int photoRow(float y) { return int(1112 - y); }
// Undoes the stretch, then flips to rows counted from the top: y = 1090 gives 578 / 1.25 + 512 =
// 974.4, so row 49, while photoRow gives 22 for the same point.
int backdropRow(float y) { return int(1024 - ((y - 512) / 1.25f + 512)); }
}  // namespace

// Adds the press of the camera, the calls made to the host and the photos held by the frame. Times
// in the tests count from the press: the file is written at once, the host is asked and the frame
// appears after 1 s, and the close button answers a little over 1 s after that.
class CaptureTest : public PhotoShootTest {
protected:
    // Presses the camera and returns the time of the press.
    double takePhoto() {
        tapCamera();
        return game->engine().time();
    }
    nlohmann::json hostCalls() { return records("host_calls"); }
    // Lists the frame's children, oldest photo first. The frame keeps ownership, so the pointers
    // are good only while it holds them.
    std::vector<engine::Node*> photos() {
        std::vector<engine::Node*> all;
        for (const auto& c : node("frameSprite")->children()) all.push_back(c.get());
        return all;
    }
};

TEST_F(CaptureTest, TheCameraCapturesInOneGoAndTheFrameSpinsInASecondLater) {
    open();
    const double t = takePhoto();
    // At once: no buttons, the click, an empty texture cache, the file, the squash back.
    EXPECT_EQ(node("menuButton")->scaleX(), 0.0f);
    // The buttons are moved out of the way and not removed, so that closing the frame can put them
    // back.
    for (const char* parked : {"bgChangeButton", "menuButtonMenu", "cameraMenu"})
        EXPECT_EQ(node(parked)->position(), kParked) << parked;
    EXPECT_EQ(plays("Camera_sound.mp3"), 1);
    EXPECT_EQ(game->engine().textures().size(), 0u);
    EXPECT_EQ(game->screen()->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(game->screen()->scaleY(), 0.8f) << "squashed again before any frame is drawn";
    const auto files = records("files");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["name"], "ScreenShot.png");
    EXPECT_TRUE(files[0]["written"].get<bool>());
    EXPECT_NEAR(files[0]["time"].get<double>(), t, 1e-4) << "written within the frame of the press";
    EXPECT_TRUE(inputOn());

    // One frame short of a second, to show that neither the host call nor the frame comes early.
    waitUntil(t + 1.0 - 1.0 / 60);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_EQ(node("frameSprite")->position(), kParked);
    game->wait(1.0 / 60);
    const auto calls = hostCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["method"], "SaveImageAndroidJNI");
    EXPECT_TRUE(calls[0]["result"]["saved"].get<bool>());
    const auto lines = logLines();
    const std::string path = (writable() / "ScreenShot.png").string();
    // Protects the step back of three lines from the end just below.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Save Image Android JNI",
                                        "picture saved to " + calls[0]["result"]["path"].get<std::string>(),
                                        "picpath : " + path}));
    ASSERT_EQ(photos().size(), 1u);
    auto* photo = dynamic_cast<engine::Sprite*>(photos()[0]);
    EXPECT_EQ(photo->picture(), path);
    EXPECT_EQ(photo->contentSize(), (engine::Size{768, 1112}));
    // Works out at (381, 490), in the frame's own coordinates.
    EXPECT_EQ(photo->position(), (engine::Vec2{740 / 2 + 11, 980 / 2}));
    EXPECT_EQ(photo->scaleX(), 0.85f);
    EXPECT_EQ(photo->scaleY(), 0.8f);
    // A negative z order draws the photo behind the frame that holds it.
    EXPECT_EQ(photo->zOrder(), -1);
    EXPECT_EQ(node("frameSprite")->position(), (engine::Vec2{384, 545}));
    EXPECT_EQ(node("frameBackSprite")->position(), (engine::Vec2{384, 522}));

    waitUntil(t + 2.0);
    EXPECT_FLOAT_EQ(node("frameSprite")->scaleX(), 0.85f);
    EXPECT_FLOAT_EQ(node("frameSprite")->scaleY(), 0.86f);
    // Two full turns, finished one second after the frame appeared.
    EXPECT_FLOAT_EQ(node("frameSprite")->rotation(), 720);
    EXPECT_FLOAT_EQ(node("frameBackSprite")->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node("frameBackSprite")->rotation(), 720);

    // The close button stays out of reach for its first 1.2 s.
    waitUntil(t + 2.15);
    // 1.15 s after the frame appeared, just inside the time when the button must not answer.
    tapClose();
    EXPECT_EQ(plays("UI button.mp3"), 0);
    EXPECT_EQ(node("frameSprite")->position(), (engine::Vec2{384, 545}));
    waitUntil(t + 2.4);
    EXPECT_FLOAT_EQ(node("closeButton")->scaleX(), 1.0f);
    tapClose();
    EXPECT_EQ(plays("UI button.mp3"), 1);
    EXPECT_EQ(node("closeButton")->scaleX(), 0.0f);
    EXPECT_EQ(node("menuButton")->scaleX(), 1.0f);
    EXPECT_EQ(node("frameSprite")->position(), kParked);
    EXPECT_EQ(node("frameBackSprite")->position(), kParked);
    EXPECT_FLOAT_EQ(node("frameSprite")->scaleX(), 0.85f) << "parked as it was";
    // Closing parks the frame with its photo still attached, which is why a second photo later
    // finds the first beneath it.
    EXPECT_EQ(photos().size(), 1u);
    EXPECT_EQ(node("bgChangeButton")->position(), (engine::Vec2{82, 96}));
    EXPECT_EQ(node("cameraMenu")->position(), (engine::Vec2{689, 96}));
    EXPECT_EQ(node("menuButtonMenu")->position(), (engine::Vec2{64, 1090}));
    EXPECT_TRUE(inputOn());
    tapBackdropButton();  // posing again at once
    EXPECT_EQ(shownBackdrop(), 1);
}

TEST_F(CaptureTest, ThePhotoHoldsBackdropAndGirlButNoButton) {
    open();
    tapBackdropButton();  // the garden
    // Gives the opening and the change of backdrop time to settle before the photo is taken.
    afterOpening(2.7);
    takePhoto();
    Picture photo(writable() / "ScreenShot.png");
    ASSERT_TRUE(photo.valid());
    EXPECT_TRUE(photo.hasAlpha());
    EXPECT_EQ(photo.width(), 768);
    EXPECT_EQ(photo.height(), 1112);
    // The backdrop's source picture serves as the reference the photo is compared with.
    Picture garden(std::filesystem::path(MOONPETAL_ASSET_DIR) / "PS_BG_01.png");
    ASSERT_TRUE(garden.valid());
    // Where the menu, background and camera buttons stand, the photo shows the backdrop.
    for (engine::Vec2 p : {engine::Vec2{64, 1090}, engine::Vec2{82, 96}, engine::Vec2{689, 96}, engine::Vec2{40, 1100},
                           engine::Vec2{730, 60}})
        EXPECT_TRUE(near(photo.at(int(p.x), photoRow(p.y)), garden.at(int(p.x), backdropRow(p.y)), 12))
            << p.x << ", " << p.y;
    // The girl covers the backdrop around her face and her middle.
    for (engine::Vec2 centre : {engine::Vec2{318, 740}, engine::Vec2{320, 480}}) {
        // The steps of 5 from -30 to 30 give 13 x 13 = 169 samples around each centre.
        int differing = 0, all = 0;
        for (float dy = -30; dy <= 30; dy += 5)
            for (float dx = -30; dx <= 30; dx += 5, ++all)
                differing += !near(photo.at(int(centre.x + dx), photoRow(centre.y + dy)),
                                   garden.at(int(centre.x + dx), backdropRow(centre.y + dy)), 12);
        // 169 * 2 / 3 is 112 in whole numbers, so at least 113 samples must differ. A share is
        // enough, as the girl's colours may match the backdrop in places.
        EXPECT_GT(differing, all * 2 / 3) << centre.x << ", " << centre.y;
    }
}

TEST_F(CaptureTest, TwoPhotosInQuickSuccessionAreBothKeptAndFramedNewestOnTop) {
    open();
    const double first = takePhoto();
    // Read now, because the second photo is written to the same file name.
    const std::string firstBytes = bytesOf(writable() / "ScreenShot.png");
    waitUntil(first + 2.4);
    tapClose();
    // A different backdrop makes the two photos differ, without which the matching below could not
    // tell them apart.
    tapBackdropButton();
    game->wait(0.55);
    const double second = takePhoto();  // another backdrop, the same second of the wall clock
    waitUntil(second + 2.0);

    const auto copies = savedCopies();
    ASSERT_EQ(copies.size(), 2u);
    const std::string lastBytes = bytesOf(writable() / "ScreenShot.png");
    EXPECT_NE(firstBytes, lastBytes);
    // Matched by content, so the order in which the copies are listed does not matter. One match
    // for each photo shows that the second copy did not replace the first.
    int matchesFirst = 0, matchesLast = 0;
    for (const auto& copy : copies) {
        matchesFirst += bytesOf(copy) == firstBytes;
        matchesLast += bytesOf(copy) == lastBytes;
    }
    EXPECT_EQ(matchesFirst, 1);
    EXPECT_EQ(matchesLast, 1);

    // The frame shows the new photo over the first, read afresh from the file.
    ASSERT_EQ(photos().size(), 2u);
    const std::filesystem::path screen = temp.path() / "framed.png";
    ASSERT_TRUE(game->shot(screen));
    // Picks the first photo's copy by its bytes, for the same reason.
    Picture shown(screen), before(bytesOf(copies[0]) == firstBytes ? copies[0] : copies[1]),
        after(writable() / "ScreenShot.png");
    // Design points count up from the bottom of a photo 1112 high, so y = 1012 is row 1112 - 1012
    // = 100, the pixel read from both files below.
    const engine::Vec2 inPhoto{100, 1012};  // backdrop only, near the photo's top-left
    // Goes through the photo's and the frame's scales and places, then on to the pixel of the
    // window where that point is drawn.
    const engine::Vec2 onWindow = photos()[1]->convertToWorldSpace(inPhoto);
    const engine::Vec2 pixel = game->engine().stage().designToView(onWindow);
    const SDL_Color seen = shown.at(int(pixel.x), int(pixel.y));
    EXPECT_TRUE(near(seen, after.at(100, 100), 16));
    // A texture kept from the first photo would show its colour here, since both were loaded from
    // the same path.
    EXPECT_FALSE(near(seen, before.at(100, 100), 16));

    // The covered photo keeps its place but lets go of its pixels.
    auto* covered = dynamic_cast<engine::Sprite*>(photos()[0]);
    ASSERT_NE(covered, nullptr);
    EXPECT_TRUE(covered->picture().empty());
    // The size must survive the loss of the picture, so both photos still cover the same area.
    EXPECT_EQ(covered->boundingBox().size, photos()[1]->boundingBox().size);
}

TEST_F(CaptureTest, TheBackKeyRightAfterTheCameraLeavesBeforeTheFrame) {
    open();
    const double t = takePhoto();
    // Well before the 1 s mark at which the host call and the frame are due.
    waitUntil(t + 0.3);
    game->back();
    // Runs past that mark, so a step still pending from the left scene would have shown itself.
    game->wait(1.5);
    EXPECT_EQ(scene(), "Level_Screen");
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_FALSE(logged("picpath"));
    // The file was written at the press, so leaving does not undo it; the copy belongs to the
    // later step and is not made.
    EXPECT_TRUE(std::filesystem::exists(writable() / "ScreenShot.png"));
    EXPECT_TRUE(savedCopies().empty());
}

TEST_F(CaptureTest, AnUnwritableWritableFolderStillOpensTheFrameWithoutAPhoto) {
    const auto blocked = temp.path() / "blocked";
    // A plain file at this path means nothing can be created beneath it, so writing the photo
    // fails.
    std::ofstream(blocked) << "a file where the writable folder should be";
    open({}, blocked);
    // The second round shows that a failed photo leaves the camera and the frame usable.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const double t = takePhoto();
        EXPECT_TRUE(logged("cannot write \"" + (blocked / "ScreenShot.png").string() + "\""));
        // Takes the last entry, which belongs to this round.
        EXPECT_FALSE(records("files").back()["written"].get<bool>());
        waitUntil(t + 1.0);
        EXPECT_FALSE(hostCalls().back()["result"]["saved"].get<bool>()) << "the host is still asked";
        EXPECT_TRUE(logged("the photo could not be written to \"" + (blocked / "ScreenShot.png").string() +
                           "\"; the frame opens without it"));
        EXPECT_TRUE(photos().empty());
        // The frame and its close button keep the same times as with a photo.
        waitUntil(t + 2.4);
        EXPECT_EQ(node("frameSprite")->position(), (engine::Vec2{384, 545}));
        EXPECT_FLOAT_EQ(node("closeButton")->scaleX(), 1.0f);
        tapClose();
        EXPECT_EQ(node("cameraMenu")->position(), (engine::Vec2{689, 96}));
    }
    EXPECT_TRUE(savedCopies().empty());
}

TEST_F(CaptureTest, AnUnwritablePicturesFolderKeepsThePhotoInTheFrame) {
    // Put there before the scene opens, so the folder for the copies cannot be made.
    std::ofstream(pictures()) << "a file where the pictures folder should be";
    open();
    const double t = takePhoto();
    waitUntil(t + 1.0);
    EXPECT_FALSE(hostCalls().back()["result"]["saved"].get<bool>());
    EXPECT_TRUE(logged("cannot save the picture into " + pictures().string()));
    // The framed photo comes from the writable folder, so a failed copy does not cost the player
    // the picture.
    EXPECT_EQ(photos().size(), 1u);
    // The file in the way must not be replaced or added to.
    EXPECT_EQ(bytesOf(pictures()), "a file where the pictures folder should be");
}
