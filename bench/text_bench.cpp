// SPDX-License-Identifier: GPL-3.0-or-later
// What laying out a label costs: the parental guide's notice (its longest text, wrapped, with
// its two links' spaces, fitted to the card) in a language of each kind of script, beside one
// wrapped render of SDL_ttf in a single font, which is what a label was before it laid out its
// own lines.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/session.h"
#include "engine/io/log.h"
#include "engine/render/fonts.h"
#include "engine/scene/label.h"
#include "engine/scene/text_layout.h"
#include "game/translation.h"

namespace {
constexpr const char* kNotice =
    "Kitebloom respects the privacy of its users and is committed to protecting the user\u2019s information,be it "
    "your or your children\u2019s. We believe that you have right to know our practices. For more information please "
    "read our \"_____ __ ___\" and \"_______ ______.\"";
const char* const kLanguages[] = {"en", "de", "ru", "ar", "hi", "ja", "zh"};

std::unique_ptr<GameSession> sessionIn(const char* language) {
    engine::setLogEcho(false);
    RunSettings settings;
    settings.assetFolders = {MOONPETAL_ASSET_DIR};
    settings.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
    settings.picturesDir = settings.writableDir / "pictures";
    settings.mute = true;
    settings.language = language;
    return std::make_unique<GameSession>(settings);
}

void BM_GuideNotice(benchmark::State& state) {
    const char* language = kLanguages[state.range(0)];
    auto game = sessionIn(language);
    const std::string text = tr(kNotice);
    for (auto _ : state) {
        engine::Label notice(text, "Arial", 35, engine::HAlign::Left);
        notice.setWrapWidth(450);
        notice.setFitHeight(500);
        notice.setPlaceholderWidths({200, 230});
        benchmark::DoNotOptimize(notice.contentSize());
    }
    state.SetLabel(language);
}
BENCHMARK(BM_GuideNotice)->DenseRange(0, std::size(kLanguages) - 1)->Unit(benchmark::kMillisecond);

// One layout at the notice's size and its pixels, as the guide draws it when it opens.
void BM_GuideNoticeDrawn(benchmark::State& state) {
    const char* language = kLanguages[state.range(0)];
    auto game = sessionIn(language);
    const std::string text = tr(kNotice);
    for (auto _ : state) {
        engine::TextStyle style;
        style.family = "Arial", style.size = 35, style.align = engine::HAlign::Left, style.wrapWidth = 450;
        style.placeholderWidths = {200, 230};
        engine::TextLayout layout(game->engine().fonts(), text, style);
        SDL_Surface* pixels = layout.paint();
        benchmark::DoNotOptimize(pixels);
        SDL_FreeSurface(pixels);
    }
    state.SetLabel(language);
}
BENCHMARK(BM_GuideNoticeDrawn)->DenseRange(0, std::size(kLanguages) - 1)->Unit(benchmark::kMillisecond);

void BM_SingleFontWrappedRender(benchmark::State& state) {
    auto game = sessionIn("en");
    TTF_Font* font = game->engine().fonts().get("Arial", 35);
    for (auto _ : state) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, kNotice, SDL_Color{255, 255, 255, 255}, 450);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_SingleFontWrappedRender)->Unit(benchmark::kMillisecond);
}  // namespace
