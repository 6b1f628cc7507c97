// A colour that changes along 0..1: colour keys and alpha keys, each blended linearly between its
// neighbours and held flat beyond the first and last key. Trails and particles colour themselves
// by it over their length or their life.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace sl {

class ColorGradient {
  public:
    struct ColorKey {
        float time;
        glm::vec3 color;
    };
    struct AlphaKey {
        float time;
        float alpha;
    };

    // Opaque white throughout.
    ColorGradient() = default;
    // From one colour to another, alpha included.
    ColorGradient(const glm::vec4& start, const glm::vec4& end);

    // Keys may come in any order; they are kept sorted by time.
    void setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    const std::vector<ColorKey>& colorKeys() const { return colors_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

    glm::vec4 evaluate(float t) const;

  private:
    std::vector<ColorKey> colors_{{0.0f, glm::vec3(1.0f)}};
    std::vector<AlphaKey> alphas_{{0.0f, 1.0f}};
};

}  // namespace sl
