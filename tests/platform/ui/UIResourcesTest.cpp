// The two atlases and glyph layout: glyphs with coverage, sprites with anti-aliased edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RunContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIResources.h"

using namespace sl;

namespace {

// Reads the alpha byte of the one pixel under a texture coordinate, with no blending between
// neighbours, so exact values can be compared. A coordinate of 1 would land one past the last
// pixel (1.0 * 256 = 256), hence the clamp to width - 1 and height - 1. Nothing clamps below zero,
// so callers must pass coordinates from 0 up.
int alphaAt(const AtlasImage& image, glm::vec2 uv) {
    const int x = std::min(static_cast<int>(uv.x * image.width), image.width - 1);
    const int y = std::min(static_cast<int>(uv.y * image.height), image.height - 1);
    return image.pixel(x, y)[3];
}

TEST(FontTest, TheAtlasHoldsCoveredGlyphsForTheTextsTheGameShows) {
    const Font& font = UIResources::shared().font();
    ASSERT_TRUE(font.loaded()) << font.path();
    const AtlasImage& atlas = font.atlas();
    for (char32_t c : {U'A', U'7', U'$', U'×', U'÷'}) {
        const Glyph* g = font.glyph(c);
        ASSERT_NE(g, nullptr) << static_cast<int>(c);
        int covered = 0;
        // The glyph's texture rectangle becomes a half-open pixel range: x1 and y1 are not
        // visited. Each pixel more than half covered adds one to the count.
        const int x0 = static_cast<int>(g->uvMin.x * atlas.width),
                  x1 = static_cast<int>(g->uvMax.x * atlas.width);
        const int y0 = static_cast<int>(g->uvMin.y * atlas.height),
                  y1 = static_cast<int>(g->uvMax.y * atlas.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) covered += atlas.pixel(x, y)[3] > 128;
        EXPECT_GT(covered, 20) << static_cast<int>(c);
        // In premultiplied white the colour equals the alpha at any coverage, so this holds
        // whether the sampled pixel is clear, partial or full.
        EXPECT_EQ(atlas.pixel(x0 + 1, y0 + 1)[0], atlas.pixel(x0 + 1, y0 + 1)[3]) << "premultiplied white";
    }
    // A character outside the atlas gives null, not a substitute glyph, so callers of glyph() have
    // to check.
    EXPECT_EQ(font.glyph(U'\u4E2D'), nullptr);
    // Rows go bottom up: the top of an 'A' is its narrow apex, so a row near the top of the glyph
    // holds fewer covered pixels than a row near its bottom.
    const Glyph& a = *font.glyph(U'A');
    // Takes a v coordinate of the whole atlas, not a fraction of the glyph; the calls below
    // convert 0.9 and 0.1 of the glyph's height first.
    auto rowCoverage = [&](float v) {
        int n = 0;
        const int y = static_cast<int>(v * atlas.height);
        for (int x = static_cast<int>(a.uvMin.x * atlas.width); x < static_cast<int>(a.uvMax.x * atlas.width);
             ++x)
            n += atlas.pixel(x, y)[3] > 128;
        return n;
    };
    EXPECT_LT(rowCoverage(a.uvMin.y + 0.9f * (a.uvMax.y - a.uvMin.y)),
              rowCoverage(a.uvMin.y + 0.1f * (a.uvMax.y - a.uvMin.y)));
}

TEST(FontTest, LayoutAlignsLinesInTheBoxAtTheRequestedSize) {
    const Font& font = UIResources::shared().font();
    const Box2 box{{0, 0}, {400, 200}};
    struct Case {
        HAlign h;
        VAlign v;
        float left, top;  // where the laid-out text must start, roughly
    };
    // The box has y pointing up, so top alignment puts the upper edge at 200, and one line at size
    // 40 reaches down to 160.
    const TextLayout one = layoutText(font, "Level 07", {40, HAlign::Left, VAlign::Top}, box);
    EXPECT_EQ(one.lines, 1);
    EXPECT_FLOAT_EQ(one.bounds.size().y, 40);
    EXPECT_FLOAT_EQ(one.bounds.max.y, 200);
    EXPECT_FLOAT_EQ(one.bounds.min.x, 0);

    // The width depends on the font, so only the centre is checked: half of 400 by 200 is (200,
    // 100), which puts the line between 80 and 120.
    const TextLayout centred = layoutText(font, "Level 07", {40, HAlign::Center, VAlign::Middle}, box);
    EXPECT_NEAR(centred.bounds.center().x, 200, 1e-3);
    EXPECT_NEAR(centred.bounds.center().y, 100, 1e-3);
    const TextLayout right = layoutText(font, "Level 07", {40, HAlign::Right, VAlign::Bottom}, box);
    EXPECT_FLOAT_EQ(right.bounds.max.x, 400);
    EXPECT_FLOAT_EQ(right.bounds.min.y, 0);

    // The start panel's "1\r\nLVL": the number stands above the word.
    const TextLayout twoLines = layoutText(font, "1\r\nLVL", {40, HAlign::Center, VAlign::Middle}, box);
    EXPECT_EQ(twoLines.lines, 2);
    // The carriage return and line feed make one break and no glyphs, leaving 1, L, V and L. The
    // assert also guards the indexing below.
    ASSERT_EQ(twoLines.glyphs.size(), 4u);
    EXPECT_GT(twoLines.glyphs[0].box.min.y, twoLines.glyphs[1].box.max.y);

    // Doubling the size must double the width, so advances may not be rounded to whole pixels at
    // each size.
    const TextLayout twice = layoutText(font, "Level 07", {80, HAlign::Left, VAlign::Top}, box);
    EXPECT_NEAR(twice.bounds.size().x, 2 * one.bounds.size().x, 1e-3);
    // The byte 0xFF can never occur in UTF-8. It takes one glyph of its own and the letters on
    // both sides survive, which makes three.
    EXPECT_EQ(layoutText(font, "a\xFFz", {40}, box).glyphs.size(), 3u) << "a bad byte shows as ?";
}

TEST(FontTest, AnUnreadableFontWarnsOnceAndLaysOutNothing) {
    // The sink keeps a reference to this vector, so it is declared before the run context and
    // outlives it.
    std::vector<std::string> lines;
    RunContext run;
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    const Font font("/nonexistent/font.ttf");
    EXPECT_FALSE(font.loaded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_TRUE(layoutText(font, "Level 07", {}, {}).glyphs.empty());
    // Even without a font there is an atlas image one pixel wide, so code that reads the atlas
    // needs no special case for its size.
    EXPECT_EQ(font.atlas().width, 1);
}

TEST(UIResourcesTest, ThreadsShareOneFontAndSpriteAtlasAndNeverGetTheSameVersion) {
    // A window's built-in player lays out text in planning runs on a thread of its own.
    constexpr int kThreads = 4, kVersions = 2000;
    // Sized up front so that each thread writes only to its own slot and no vector of slots is
    // reallocated while threads run; that is why no lock is needed here.
    std::vector<const Font*> fonts(kThreads);
    std::vector<const SpriteAtlas*> sprites(kThreads);
    std::vector<std::vector<std::uint64_t>> versions(kThreads);
    {
        std::vector<std::thread> threads;
        // The index t is captured by value because the loop changes it while earlier threads are
        // still running.
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                fonts[t] = &UIResources::shared().font();
                sprites[t] = &UIResources::shared().sprites();
                for (int i = 0; i < kVersions; ++i) versions[t].push_back(AtlasImage::nextVersion());
            });
        // Every thread must be joined before its results are read, and destroying a std::thread
        // that is still joinable ends the program.
        for (std::thread& thread : threads) thread.join();
    }
    std::set<std::uint64_t> distinct;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(fonts[t], fonts[0]);
        EXPECT_EQ(sprites[t], sprites[0]);
        distinct.insert(versions[t].begin(), versions[t].end());
    }
    // The set drops duplicates, so it reaches 4 * 2000 = 8000 only if no version was handed out
    // twice, within one thread or across them.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kVersions));
}

TEST(SpriteAtlasTest, SpritesAreOpaqueInsideClearOutsideAndSmoothAtTheEdge) {
    const SpriteAtlas& sprites = UIResources::shared().sprites();
    const AtlasImage& image = sprites.image();
    EXPECT_NE(image.version, 0u);
    EXPECT_NE(image.version, UIResources::shared().fontAtlas().version);
    // Here f is a fraction of the sprite's own rectangle, so {0.5, 0.5} is its middle wherever it
    // sits in the atlas.
    auto at = [&](SpriteKind kind, glm::vec2 f) {
        const SpriteInfo& s = sprites.info(kind);
        return alphaAt(image, s.uvMin + f * (s.uvMax - s.uvMin));
    };
    struct Case {
        SpriteKind kind;
        int centre, corner;
    } cases[] = {
        {SpriteKind::White, 255, 255}, {SpriteKind::RoundedRect, 255, 0}, {SpriteKind::Circle, 255, 0},
        {SpriteKind::Coin, 255, 0},    {SpriteKind::Star, 255, 0},        {SpriteKind::Arrow, 255, 0},
        {SpriteKind::Gear, 0, 0},  // the hole in the middle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.kind, {0.5f, 0.5f}), c.centre) << spriteName(c.kind);
        EXPECT_EQ(at(c.kind, {0.01f, 0.01f}), c.corner) << spriteName(c.kind);
    }
    // From the circle's centre outwards along its middle row: opaque, then partly covered, then
    // clear, never a hard step.
    const SpriteInfo& circle = sprites.info(SpriteKind::Circle);
    const int row = static_cast<int>((circle.uvMin.y + circle.uvMax.y) / 2 * image.height);
    const int x0 = static_cast<int>((circle.uvMin.x + circle.uvMax.x) / 2 * image.width);
    // Starting last at 255 lets the first comparison pass for any alpha; from then on alpha may
    // stay level or fall, but not rise.
    int partial = 0, last = 255;
    for (int x = x0; x < static_cast<int>(circle.uvMax.x * image.width); ++x) {
        const int a = image.pixel(x, row)[3];
        EXPECT_LE(a, last);
        partial += a > 0 && a < 255;
        last = a;
    }
    // The last pixel visited must be clear, so the circle has to end inside its rectangle and not
    // be cut off by it.
    EXPECT_EQ(last, 0);
    EXPECT_GE(partial, 1);
    // Every icon draws something.
    for (std::size_t k = 0; k < kSpriteKindCount; ++k) {
        const SpriteInfo& s = sprites.info(static_cast<SpriteKind>(k));
        int covered = 0;
        // Samples a 10 by 10 grid from 0.05 to 0.95, so more than 5 of 100 points must show
        // something; even a thin shape or one with a hole can pass.
        for (float y = 0.05f; y < 1; y += 0.1f)
            for (float x = 0.05f; x < 1; x += 0.1f)
                covered += alphaAt(image, s.uvMin + glm::vec2(x, y) * (s.uvMax - s.uvMin)) > 0;
        EXPECT_GT(covered, 5) << spriteName(static_cast<SpriteKind>(k));
        EXPECT_EQ(spriteFromName(spriteName(static_cast<SpriteKind>(k))), static_cast<SpriteKind>(k));
    }
}

}  // namespace
