/*
 * Turns a TrueType file into an atlas and a table of glyph metrics, all within the constructor. It
 * reads the file, keeps the characters the font really has, packs them into the smallest atlas in
 * its growth sequence that holds them, then flips the result to the bottom-up rows of AtlasImage.
 * Members are filled only after packing succeeds, so either early return leaves the one-pixel
 * atlas and an empty table. Afterwards glyph() is a plain lookup, while kerning() still asks stb.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace sl {

// stb's font info points into data instead of copying it, so the bytes must stay unchanged for as
// long as info is used.
struct Font::TrueType {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

const std::vector<char32_t>& Font::characterSet() {
    static const std::vector<char32_t> set = [] {
        std::vector<char32_t> s;
        for (char32_t c = 0x20; c < 0x7F; ++c) s.push_back(c);
        // Door signs (× ÷), and the symbols a label or a hint may use.
        for (char32_t c : {U'×', U'÷', U'·', U'•', U'…', U'°', U'★', U'☆', U'♥', U'♪', U'✓', U'✗', U'←', U'→',
                           U'↑', U'↓', U'▶', U'€', U'£'})
            s.push_back(c);
        return s;
    }();
    return set;
}

Font::Font(const std::string& path) : path_(path), trueType_(std::make_unique<TrueType>()) {
    // An empty atlas still has a pixel, so a renderer can always make a texture of it.
    atlas_.width = atlas_.height = 1;
    atlas_.pixels.assign(4, 0);
    atlas_.version = AtlasImage::nextVersion();

    std::ifstream in(path, std::ios::binary);
    trueType_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo& info = trueType_->info;
    if (trueType_->data.empty() || !stbtt_InitFont(&info, trueType_->data.data(),
                                                   stbtt_GetFontOffsetForIndex(trueType_->data.data(), 0))) {
        Log::warn("ui",
                  "cannot read the font " + path + "; texts stay empty (set STONELEAP_FONT to a .ttf file)");
        return;
    }

    std::vector<int> codepoints;
    // Characters the font lacks are left out here, so glyph() returns null for them instead of a
    // missing-glyph box.
    for (char32_t c : characterSet())
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) codepoints.push_back(static_cast<int>(c));
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    range.font_size = kAtlasPixelHeight;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    // Grow the atlas until every glyph fits.
    std::vector<unsigned char> coverage;
    int width = 256, height = 256;
    // The shorter side doubles each time: 256 x 256, 512 x 256, 512 x 512 and so on. The last size
    // tried is 8192 x 4096, since the width test comes after the attempt.
    for (;;) {
        // Cleared for every attempt, because a failed one may have drawn some glyphs already.
        coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context pack;
        bool fits = false;
        if (stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 2, nullptr)) {
            stbtt_PackSetOversampling(&pack, 1, 1);
            fits = stbtt_PackFontRanges(&pack, trueType_->data.data(), 0, &range, 1) != 0;
            stbtt_PackEnd(&pack);
        }
        if (fits) break;
        if (width > 4096) {
            Log::warn("ui", "the font " + path + " does not fit an atlas; texts stay empty");
            return;
        }
        (width <= height ? width : height) *= 2;
    }

    atlas_.width = width;
    atlas_.height = height;
    atlas_.pixels.assign(coverage.size() * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // stb draws from the top row down; the atlas keeps rows from the bottom up.
            const std::uint8_t a = coverage[static_cast<std::size_t>(height - 1 - y) * width + x];
            std::uint8_t* out = atlas_.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            // White premultiplied by its coverage is the coverage itself in all four channels.
            out[0] = out[1] = out[2] = out[3] = a;
        }
    atlas_.version = AtlasImage::nextVersion();

    scale_ = stbtt_ScaleForPixelHeight(&info, kAtlasPixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(lineGap) * scale_;

    const glm::vec2 size(width, height);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.advance = p.xadvance;
        g.index = stbtt_FindGlyphIndex(&info, codepoints[i]);
        if (p.x1 > p.x0 && p.y1 > p.y0) {
            // stb measures y downwards from the baseline, so its bottom offset becomes the
            // minimum: yoff -40 and yoff2 5 give y from -5 to 40.
            g.min = {p.xoff, -p.yoff2};
            g.max = {p.xoff2, -p.yoff};
            // The same flip for v: rows 10 to 50 from the top of a 512 high atlas become 462 / 512
            // to 502 / 512.
            g.uvMin = glm::vec2(p.x0, static_cast<float>(height) - p.y1) / size;
            g.uvMax = glm::vec2(p.x1, static_cast<float>(height) - p.y0) / size;
        }
        glyphs_.emplace(static_cast<char32_t>(codepoints[i]), g);
    }
    loaded_ = true;
}

// Defined here because the unique_ptr needs the complete TrueType to delete it.
Font::~Font() = default;

const Glyph* Font::glyph(char32_t character) const {
    const auto it = glyphs_.find(character);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::kerning(const Glyph& left, const Glyph& right) const {
    // Without a loaded font the stb info may be unset, and must not be queried.
    if (!loaded_) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&trueType_->info, left.index, right.index)) * scale_;
}

}  // namespace sl
