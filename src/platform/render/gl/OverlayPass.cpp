/*
 * Turns text labels and UI quads into textured triangles and draws them with one shared vertex
 * buffer. In a frame, labelCollector() starts a new list that the scene walk fills,
 * drawWorldLabels() expands that list into quads, and drawScreenUi() builds and draws its own
 * quads. The list holds pointers to labels, so these must stay alive between the walk and the
 * drawing. Both draw methods blend premultiplied colours and then set the straight-alpha blend
 * function again.
 */
#include "platform/render/gl/OverlayPass.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <typeinfo>

#include "platform/core/Scene.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIResources.h"

namespace sl {

// Both programs share this one vertex layout: position at location 0, uv at 1, colour at 2. The
// buffer is bound before the pointers are set because each glVertexAttribPointer call records the
// buffer bound at that moment in the vertex array.
OverlayPass::OverlayPass(bool gles) {
    const shaders::Source s = shaders::overlay();
    program_ = GlProgram("overlay", gles, s.vertex.c_str(), s.fragment.c_str());
    const shaders::Source screen = shaders::screenOverlay();
    screenProgram_ = GlProgram("screen overlay", gles, screen.vertex.c_str(), screen.fragment.c_str());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    // An id stays 0 until bindAtlas() first needs that atlas.
    if (sprites_.id) glDeleteTextures(1, &sprites_.id);
    if (font_.id) glDeleteTextures(1, &font_.id);
}

// Leaves the atlas bound to texture unit 0, the unit both programs' uAtlas is set to. The texture
// is created on first use and filled again only when the image's version differs from the one
// stored. Version 0 counts as not uploaded, so a new texture is filled even if the image's version
// is 0 too.
void OverlayPass::bindAtlas(Texture& texture, const AtlasImage& image) {
    if (!texture.id) glGenTextures(1, &texture.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    if (texture.version != image.version || texture.version == 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row 0 of an atlas is v = 0, as GL takes it: no flip.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.empty() ? nullptr : image.pixels.data());
        // There are no mipmaps, and GL's default minifying filter needs them; without this line
        // the texture would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture.version = image.version;
    }
}

// The caller must have set the program, atlas and blending. glBufferData replaces the whole
// storage each time, so several batches a frame can reuse the one buffer.
void OverlayPass::draw(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// The list is emptied here, not when the visitor runs, so call this once before each walk. The
// visitor captures this pass and must not outlive it.
ComponentVisitor OverlayPass::labelCollector() {
    labels_.clear();
    return [this](const Component& c, const glm::mat4& world) {
        // An exact type match: classes derived from TextLabel are skipped too.
        if (typeid(c) != typeid(TextLabel)) return;
        const auto& label = static_cast<const TextLabel&>(c);
        // The alpha tested is the text's own, so a label with fully transparent text is dropped
        // together with its outline.
        if (!label.text().empty() && label.color().a > 0.0f && !label.onCanvas())
            labels_.push_back({&label, world});
    };
}

std::size_t OverlayPass::drawWorldLabels(const FrameView& view) {
    if (labels_.empty()) return 0;
    program_.use();
    glUniformMatrix4fv(program_.uniform("uTransform"), 1, GL_FALSE,
                       glm::value_ptr(view.projection.viewProjection()));
    glUniform1i(program_.uniform("uAtlas"), 0);
    glUniform3fv(program_.uniform("uEye"), 1, glm::value_ptr(view.projection.position()));
    glUniform3fv(program_.uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(view.fogColor)));
    glUniform3f(program_.uniform("uFog"), view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
    bindAtlas(font_, UIResources::shared().fontAtlas());
    // Colours arrive already multiplied by alpha, so the source factor is one. Half-transparent
    // red is (0.5, 0, 0, 0.5) and is added to half of what is behind it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Labels among the 3D view first, then those drawn over it.
    for (const bool over : {false, true}) {
        vertices_.clear();
        for (const Label& l : labels_)
            if (l.label->overWorld() == over) addLabel(view, l);
        if (vertices_.empty()) continue;
        // An empty group has already been skipped, so each disable is paired with the enable after
        // the draw, and depth testing is on again when the method returns.
        if (over) glDisable(GL_DEPTH_TEST);
        draw(vertices_);
        if (over) glEnable(GL_DEPTH_TEST);
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return labels_.size();
}

void OverlayPass::addLabel(const FrameView& view, const Label& l) {
    const TextLayout layout = l.label->layout();
    const glm::vec3 origin(l.world[3]);
    // Columns 0 and 1 carry the object's scale in their length. With a scale of 2 in x, a glyph
    // point at x = 0.5 lands one world unit along the right axis, whether that is the object's or
    // the camera's.
    const glm::vec3 ax(l.world[0]), ay(l.world[1]);
    // A label turned to the camera keeps its object's size but takes the camera's axes.
    const glm::vec3 right = l.label->faceCamera() ? view.projection.right() * glm::length(ax) : ax;
    const glm::vec3 up = l.label->faceCamera() ? view.projection.up() * glm::length(ay) : ay;
    auto glyphs = [&](glm::vec4 straight, glm::vec2 shift) {
        const glm::vec4 color(glm::vec3(straight) * straight.a, straight.a);
        auto at = [&](glm::vec2 p) { return origin + right * (p.x + shift.x) + up * (p.y + shift.y); };
        for (const GlyphQuad& g : layout.glyphs) {
            // The corners run round the box from its minimum; triangles a-b-c and a-c-d share the
            // diagonal.
            const Vertex a{at(g.box.min), g.uvMin, color};
            const Vertex b{at({g.box.max.x, g.box.min.y}), {g.uvMax.x, g.uvMin.y}, color};
            const Vertex c{at(g.box.max), g.uvMax, color};
            const Vertex d{at({g.box.min.x, g.box.max.y}), {g.uvMin.x, g.uvMax.y}, color};
            vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        }
    };
    // The outline: the glyphs in its colour, shifted its width in eight directions, under the text.
    const float w = l.label->outlineWidth();
    if (w > 0 && l.label->outlineColor().a > 0)
        for (int i = 0; i < 8; ++i) {
            // Steps of an eighth of a turn: i = 0 shifts by (w, 0), i = 2 by (0, w). An outlined
            // label thus costs nine copies of its glyphs, so ten glyphs make 540 vertices.
            const float angle = static_cast<float>(i) * 0.78539816f;
            glyphs(l.label->outlineColor(), w * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    // Added last because triangles within a draw blend in buffer order, which puts the text over
    // its outline.
    glyphs(l.label->color(), glm::vec2(0.0f));
}

std::size_t OverlayPass::drawScreenUi(Scene& scene, glm::ivec2 size) {
    const std::vector<UIQuad> quads = buildUIDrawList(scene, size);
    if (quads.empty()) return 0;
    screenProgram_.use();
    // Maps pixels to clip space with the origin at the bottom left and y upwards: at 800 by 600,
    // the point (400, 300) lands in the centre.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
    glUniformMatrix4fv(screenProgram_.uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(screenProgram_.uniform("uAtlas"), 0);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UIResources& resources = UIResources::shared();
    // Quads go in their order; a change of atlas ends a batch.
    std::size_t i = 0;
    // Two sprite quads, a font quad and another sprite quad make three draws. Grouping them by
    // atlas would save one but change what overlaps what. The inner loop takes at least one quad
    // each time, so the outer loop always ends.
    while (i < quads.size()) {
        const UIAtlas atlas = quads[i].atlas;
        vertices_.clear();
        for (; i < quads.size() && quads[i].atlas == atlas; ++i) {
            const UIQuad& q = quads[i];
            auto v = [&](int k) {
                // The colour is passed on unchanged, so under this blend function it has to be
                // premultiplied already.
                return Vertex{glm::vec3(q.corners[k].position, 0.0f), q.corners[k].uv, q.color};
            };
            vertices_.insert(vertices_.end(), {v(0), v(1), v(2), v(0), v(2), v(3)});
        }
        if (atlas == UIAtlas::Font)
            bindAtlas(font_, resources.fontAtlas());
        else
            bindAtlas(sprites_, resources.spriteAtlas());
        draw(vertices_);
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return quads.size();
}

}  // namespace sl
