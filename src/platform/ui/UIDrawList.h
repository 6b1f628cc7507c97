// What the renderer draws of the screen UI, over the 3D view: a flat list of textured quads in
// draw order (later ones on top).
//
// A quad's corners are in screen pixels (origin bottom left, y up), with texture coordinates into
// one of two atlases (UIResources: the sprite atlas or the font atlas). Each quad is convex; draw
// it as the triangles (0, 1, 2) and (0, 2, 3); a triangle repeats its last corner. Corners usually
// go anticlockwise, but a mirrored element turns them round, so do not cull. Partly filled images
// come as quads and triangles already cut to the filled part.
//
// Colours and atlases are both premultiplied by alpha: the fragment colour is texel × colour, and
// blending is one / one-minus-source-alpha.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace sl {

class Scene;
class SceneObject;

enum class UIAtlas : unsigned char { Sprites, Font };

struct UIVertex {
    glm::vec2 position{0.0f};  // screen pixels
    glm::vec2 uv{0.0f};
};

struct UIQuad {
    UIAtlas atlas = UIAtlas::Sprites;
    std::array<UIVertex, 4> corners{};
    glm::vec4 color{1.0f};  // premultiplied
    // The element that made this quad, to tell quads apart; valid for this frame only.
    const SceneObject* source = nullptr;
};

// Lays the UI out for a screen of this size (see layoutUI), then lists every active image and
// text of every canvas. Give the size the UI service has, or the two layouts fight.
std::vector<UIQuad> buildUIDrawList(Scene& scene, glm::ivec2 screenSize);

}  // namespace sl
