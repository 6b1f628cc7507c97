/*
 * Flattens the UI into textured quads in screen pixels. After layout, each canvas is walked twice:
 * once to gather button tints, once to emit what the components of each object show. An image is
 * split into source quads, these are cut by the half-planes of its fill, and the pieces left are
 * fanned into quads; glyphs skip the cutting. The geometry stays in the element's own coordinates
 * until the last step, so slices and fills follow its rotation and scale.
 */
#include "platform/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <unordered_map>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIResources.h"

namespace sl {
namespace {

using Polygon = std::vector<UIVertex>;

// Keeps the part of a convex polygon where dot(normal, p) >= offset. Texture coordinates are
// affine in position over each source quad, so cutting edges interpolates them exactly.
Polygon clip(const Polygon& in, glm::vec2 normal, float offset) {
    // Walks the edges from a to b, wrapping round at the end: corners on the kept side are copied
    // in order, and an edge that crosses the line adds its crossing point. The result is convex
    // again, so clips can be chained; an empty polygon stays empty.
    Polygon out;
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const UIVertex& a = in[i];
        const UIVertex& b = in[(i + 1) % n];
        const float da = glm::dot(normal, a.position) - offset;
        const float db = glm::dot(normal, b.position) - offset;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // da and db lie on opposite sides here, so the divisor is never zero. With da = 3 and
            // db = -1, t is 0.75: the cut falls three quarters of the way to b.
            const float t = da / (da - db);
            out.push_back({a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

struct HalfPlane {
    glm::vec2 normal;
    float offset;
};
using Region = std::vector<HalfPlane>;  // a convex region: the points inside every half-plane

// The part of the box a fill keeps, as convex regions (none: nothing is drawn).
std::vector<Region> fillRegions(const Image& image, const Box2& box) {
    const float f = image.fillAmount();
    // One region with no half-planes cuts nothing and keeps the whole box, whereas an empty list
    // keeps nothing; the two must not be mixed up.
    if (image.fillMethod() == FillMethod::None || f >= 1.0f) return {Region{}};
    if (f <= 0.0f) return {};
    const bool reversed = image.fillReversed();
    switch (image.fillMethod()) {
        case FillMethod::Horizontal: {
            // In a box from 0 to 200 a fill of 0.25 puts the edge at 50, or at 150 when reversed.
            // A half-plane keeps the side where dot(normal, p) >= offset, so x <= 50 is written as
            // -x >= -50.
            const float edge = reversed ? box.max.x - f * box.size().x : box.min.x + f * box.size().x;
            return {reversed ? Region{{{1, 0}, edge}} : Region{{{-1, 0}, -edge}}};
        }
        case FillMethod::Vertical: {
            const float edge = reversed ? box.max.y - f * box.size().y : box.min.y + f * box.size().y;
            return {reversed ? Region{{{0, 1}, edge}} : Region{{{0, -1}, -edge}}};
        }
        case FillMethod::Radial: {
            // Angles run clockwise from twelve o'clock, stretched to the box, so a quarter of the
            // fill always reaches the corner between two edges.
            const glm::vec2 centre = box.center(), half = box.size() * 0.5f;
            auto direction = [&half](float angle) {
                return glm::vec2(std::sin(angle) * half.x, std::cos(angle) * half.y);
            };
            auto wedge = [&](float from, float to) {  // clockwise from `from` to `to`, at most half a turn
                const glm::vec2 a = direction(from), b = direction(to);
                // Both normals point into the wedge: with a pointing up and b to the right, na
                // points right and nb up, which leaves the upper right quarter.
                const glm::vec2 na(a.y, -a.x), nb(-b.y, b.x);
                return Region{{na, glm::dot(na, centre)}, {nb, glm::dot(nb, centre)}};
            };
            constexpr float kTurn = 6.28318530718f;
            const float sweep = f * kTurn;
            const float start = reversed ? -sweep : 0.0f;
            // Two half-planes can bound half a turn at most, so a larger sweep is split: at 0.75
            // the wedges cover 0 to 180 and 180 to 270 degrees. When reversed, the start moves
            // back instead and the fill ends at twelve o'clock.
            if (sweep <= kTurn / 2) return {wedge(start, start + sweep)};
            return {wedge(start, start + kTurn / 2), wedge(start + kTurn / 2, start + sweep)};
        }
        case FillMethod::None:
            break;
    }
    return {Region{}};
}

struct SourceQuad {
    Box2 box;
    glm::vec2 uvMin, uvMax;
};

// The sprite stretched over the box, or cut in nine so its edges keep their size.
std::vector<SourceQuad> imageQuads(const Image& image, const Box2& box, const SpriteInfo& sprite) {
    const bool sliced = image.sliced() && sprite.border != glm::vec4(0.0f);
    if (!sliced) return {{box, sprite.uvMin, sprite.uvMax}};

    // Edges in UI units, shrunk together when the box is too small for both.
    glm::vec4 edge = sprite.border * image.sliceScale();
    const glm::vec2 size = box.size();
    // Edges of 20 and 20 in a box 30 wide scale by 0.75 to 15 each, which leaves the middle column
    // empty. The texture coordinates below keep the full border, so corners are squashed, not
    // cropped.
    if (edge.x + edge.z > size.x) {
        const float k = edge.x + edge.z > 0 ? size.x / (edge.x + edge.z) : 0;
        edge.x *= k;
        edge.z *= k;
    }
    if (edge.y + edge.w > size.y) {
        const float k = edge.y + edge.w > 0 ? size.y / (edge.y + edge.w) : 0;
        edge.y *= k;
        edge.w *= k;
    }
    const glm::vec2 uvPerPixel = (sprite.uvMax - sprite.uvMin) / sprite.pixelSize;
    const float xs[4] = {box.min.x, box.min.x + edge.x, box.max.x - edge.z, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + edge.y, box.max.y - edge.w, box.max.y};
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + sprite.border.x * uvPerPixel.x,
                         sprite.uvMax.x - sprite.border.z * uvPerPixel.x, sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + sprite.border.y * uvPerPixel.y,
                         sprite.uvMax.y - sprite.border.w * uvPerPixel.y, sprite.uvMax.y};
    std::vector<SourceQuad> out;
    // Columns and rows of no size are skipped, so a border with a zero side, or a box used up by
    // its edges, gives fewer than nine quads.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                out.push_back(
                    {{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
    return out;
}

class Builder {
  public:
    explicit Builder(std::vector<UIQuad>& out) : out_(out) {}

    void emit(const SceneObject& source, UIAtlas atlas, const Polygon& polygon, glm::vec4 color,
              const glm::mat4& toScreen) {
        if (polygon.size() < 3) return;
        UIQuad quad;
        quad.atlas = atlas;
        quad.color = color;
        quad.source = &source;
        auto corner = [&](std::size_t i) {
            return UIVertex{glm::vec2(toScreen * glm::vec4(polygon[i].position, 0.0f, 1.0f)), polygon[i].uv};
        };
        // A fan, two triangles to a quad; an odd one out repeats its last corner.
        for (std::size_t i = 1; i + 1 < polygon.size(); i += 2) {
            // Five corners give (0, 1, 2, 3) and then (0, 3, 4, 4); four give a single quad.
            const std::size_t last = i + 2 < polygon.size() ? i + 2 : i + 1;
            quad.corners = {corner(0), corner(i), corner(i + 1), corner(last)};
            out_.push_back(quad);
        }
    }

    void image(const Image& image, glm::vec4 tint) {
        const SceneObject& object = image.owner();
        const Box2 box = elementBox(object);
        const glm::vec4 c = image.color() * tint;
        // Past this point the box has a positive size, which the stretched angles of a radial fill
        // need to keep their clockwise order.
        if (box.size().x <= 0 || box.size().y <= 0 || c.a <= 0) return;
        // Premultiplied after the tint, so a button's alpha fades the colour too: white at alpha
        // 0.5 becomes (0.5, 0.5, 0.5, 0.5).
        const glm::vec4 color(glm::vec3(c) * c.a, c.a);
        const glm::mat4 toScreen = object.worldMatrix();
        const SpriteInfo& sprite = UIResources::shared().sprites().info(image.sprite());
        const std::vector<Region> regions = fillRegions(image, box);
        for (const SourceQuad& q : imageQuads(image, box, sprite)) {
            const Polygon whole = {{q.box.min, q.uvMin},
                                   {{q.box.max.x, q.box.min.y}, {q.uvMax.x, q.uvMin.y}},
                                   {q.box.max, q.uvMax},
                                   {{q.box.min.x, q.box.max.y}, {q.uvMin.x, q.uvMax.y}}};
            for (const Region& region : regions) {
                // Half-planes within a region narrow the same part, while each region starts again
                // from the whole quad: regions add up, as the two wedges of a radial fill do.
                Polygon part = whole;
                for (const HalfPlane& h : region) part = clip(part, h.normal, h.offset);
                emit(object, UIAtlas::Sprites, part, color, toScreen);
            }
        }
    }

    void text(const TextElement& text) {
        const glm::vec4 c = text.color();
        if (text.text().empty() || c.a <= 0) return;
        const SceneObject& object = text.owner();
        const glm::vec4 color(glm::vec3(c) * c.a, c.a);
        const glm::mat4 toScreen = object.worldMatrix();
        const TextLayout layout = layoutText(UIResources::shared().font(), text, elementBox(object));
        for (const GlyphQuad& g : layout.glyphs) {
            const Polygon quad = {{g.box.min, g.uvMin},
                                  {{g.box.max.x, g.box.min.y}, {g.uvMax.x, g.uvMin.y}},
                                  {g.box.max, g.uvMax},
                                  {{g.box.min.x, g.box.max.y}, {g.uvMin.x, g.uvMax.y}}};
            emit(object, UIAtlas::Font, quad, color, toScreen);
        }
    }

  private:
    std::vector<UIQuad>& out_;
};

}  // namespace

std::vector<UIQuad> buildUIDrawList(Scene& scene, glm::ivec2 screenSize) {
    layoutUI(scene, glm::vec2(screenSize));
    std::vector<UIQuad> out;
    Builder builder(out);
    for (const Canvas* canvas : canvasesInDrawOrder(scene)) {
        // Tints first: a button may tint an image drawn before the button's own object.
        std::unordered_map<const Image*, glm::vec4> tints;
        // If several enabled buttons share a target image, the last one visited wins. The map
        // belongs to one canvas, so a tint does not reach images of another.
        forEachInCanvas(*canvas, [&tints](SceneObject& object) {
            for (std::size_t i = 0; i < object.componentCount(); ++i)
                if (auto* button = dynamic_cast<Button*>(&object.component(i)); button && button->enabled())
                    if (const Image* target = button->resolvedTargetImage()) tints[target] = button->tint();
        });
        forEachInCanvas(*canvas, [&](SceneObject& object) {
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                Component& c = object.component(i);
                if (!c.enabled() || c.destroyPending()) continue;
                if (auto* image = dynamic_cast<Image*>(&c)) {
                    const auto tint = tints.find(image);
                    builder.image(*image, tint == tints.end() ? glm::vec4(1.0f) : tint->second);
                } else if (auto* text = dynamic_cast<Text*>(&c)) {
                    builder.text(*text);
                } else if (auto* label = dynamic_cast<TextLabel*>(&c)) {
                    builder.text(*label);
                }
            }
        });
    }
    return out;
}

}  // namespace sl
