// What a surface looks like: a base colour (alpha below 1 draws it see-through) and how it takes
// the light. Renderers hold materials by shared pointer: the parts of one character share one, so
// recolouring it recolours the whole body, while every character keeps its own.
#pragma once

#include <glm/vec4.hpp>
#include <memory>

namespace sl {

struct Material {
    glm::vec4 color{1.0f};
    // Strength of the highlight (0 = matt).
    float specular = 0.1f;
    // Unlit surfaces show their colour as it is (markers, effects); fog still applies.
    bool unlit = false;

    bool transparent() const { return color.a < 0.999f; }

    static std::shared_ptr<Material> make(const glm::vec4& color, float specular = 0.1f) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->specular = specular;
        return m;
    }
};

}  // namespace sl
