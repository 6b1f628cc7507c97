// The UI font: one TrueType file rasterised once into one atlas (ASCII plus the few other
// characters the game shows), with the metrics that glyph layout needs.
//
// Glyphs are rasterised at kAtlasPixelHeight and scaled to the wanted size when laid out; the atlas
// is white with the coverage in alpha (premultiplied), so a text's colour tints it.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/AtlasImage.h"

namespace sl {

struct Glyph {
    // The glyph's bitmap relative to the pen on the baseline, y up, in atlas pixels; empty for a
    // space.
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0;  // atlas pixels
    int index = 0;      // the font's own glyph number, for kerning
};

class Font {
  public:
    // Height from the lowest descender to the highest ascender, in atlas pixels.
    static constexpr float kAtlasPixelHeight = 64.0f;
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Loads and rasterises the font. A font that cannot be read leaves an empty font (no glyphs,
    // zero advances) and one warning: the game plays on without text rather than not at all.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return loaded_; }
    const std::string& path() const { return path_; }
    const AtlasImage& atlas() const { return atlas_; }
    // Null for a character the atlas does not hold.
    const Glyph* glyph(char32_t character) const;
    // Extra advance between two glyphs (negative draws them closer), atlas pixels.
    float kerning(const Glyph& left, const Glyph& right) const;
    // Above and below the baseline (descent is negative), and the gap between lines; atlas pixels.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

    // Every character the atlas is built with.
    static const std::vector<char32_t>& characterSet();

  private:
    struct TrueType;

    std::string path_;
    bool loaded_ = false;
    AtlasImage atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    float ascent_ = 0;
    float descent_ = 0;
    float lineGap_ = 0;
    float scale_ = 0;
    std::unique_ptr<TrueType> trueType_;  // kept for kerning
};

}  // namespace sl
