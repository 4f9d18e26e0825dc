// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects decoded ahead, as a page does in the time its frames leave over: the smallest
// that fits goes first, one a call; a missing or broken one is left to its first play, which
// tells of it once, as it would have without the decoding ahead; one decoded ahead plays.
#include <SDL_mixer.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/io/log.h"
#include "support.h"

namespace {
// A mono 16-bit WAV of `samples` samples of a quiet saw.
void writeWav(const std::filesystem::path& file, std::uint32_t samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(22050), u32(22050 * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t((i % 64) * 64));
}

int logLinesNaming(engine::Engine& e, const std::string& name) {
    int lines = 0;
    for (const auto& line : e.journal().channel("log"))
        lines += line["text"].get<std::string>().find(name) != std::string::npos;
    return lines;
}
}  // namespace

TEST(SoundAhead, DecodesWhatFitsOneAtATimeAndLeavesProblemsToTheFirstPlay) {
    engine::setLogEcho(false);
    TempFolder temp;
    const auto folder = temp.path() / "sounds";
    std::filesystem::create_directories(folder);
    writeWav(folder / "Small.wav", 2000);
    writeWav(folder / "Big.wav", 40000);
    std::ofstream(folder / "Broken.mp3") << "not a sound at all";
    const auto bytes = [&](const char* name) { return std::uint64_t(std::filesystem::file_size(folder / name)); };

    engine::Engine::Options options;
    options.assetFolders = {folder};
    options.writableDir = temp.path() / "w";
    options.mute = false;  // headless: the dummy device still decodes sounds
    engine::Engine e(options);
    engine::HeadlessFrontend frontend(e);
    engine::Audio& audio = e.audio();
    for (const char* name : {"Big.wav", "Gone.mp3", "Broken.mp3", "Small.wav"}) audio.expectEffect(name);

    const std::uint64_t small = bytes("Small.wav");
    EXPECT_EQ(audio.decodeOneAhead(small), bytes("Broken.mp3")) << "the first that fits, tried even though broken";
    EXPECT_EQ(audio.decodeOneAhead(small), small);
    EXPECT_EQ(audio.decodeOneAhead(small), 0u) << "the big one does not fit";
    EXPECT_EQ(audio.decodeOneAhead(bytes("Big.wav")), bytes("Big.wav"));
    EXPECT_EQ(audio.decodeOneAhead(UINT64_MAX), 0u) << "each is decoded once";
    EXPECT_EQ(logLinesNaming(e, "Broken.mp3") + logLinesNaming(e, "Gone.mp3"), 0) << "nothing is told ahead";

    audio.playEffect("Small.wav");
    EXPECT_EQ(Mix_Playing(-1), 1) << "the effect decoded ahead plays";
    audio.expectEffect("Small.wav");
    EXPECT_EQ(audio.decodeOneAhead(UINT64_MAX), 0u) << "one played already is not decoded again";

    for (int i = 0; i < 2; ++i) audio.playEffect("Broken.mp3"), audio.playEffect("Gone.mp3");
    EXPECT_EQ(logLinesNaming(e, "Broken.mp3"), 1) << "its first play tells, once";
    EXPECT_EQ(logLinesNaming(e, "Gone.mp3"), 1);
}
