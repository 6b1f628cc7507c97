// The textured-quad layer of the renderer: world text labels (in the 3D view, behind what stands
// in front of them, fading into the fog; or over it, for those that must always be read) and then the screen
// UI over everything, both from the UI module's atlases, which it uploads again whenever their version
// changes.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/RenderList.h"
#include "platform/render/gl/GlProgram.h"

namespace sl {

class Scene;
class TextLabel;
struct AtlasImage;

class OverlayPass {
  public:
    explicit OverlayPass(bool gles);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    // Hand this to the render list's walk: it picks out the world text labels.
    ComponentVisitor labelCollector();
    // Draws the labels collected this frame; returns how many. Expects depth testing on.
    std::size_t drawWorldLabels(const FrameView& view);
    // Draws the scene's screen UI over the frame; returns the number of quads.
    std::size_t drawScreenUi(Scene& scene, glm::ivec2 size);

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;  // premultiplied
    };
    struct Texture {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    struct Label {
        const TextLabel* label;
        glm::mat4 world;
    };

    void bindAtlas(Texture& texture, const AtlasImage& image);
    // Appends a label's quads (its outline's, then its glyphs') to the vertices.
    void addLabel(const FrameView& view, const Label& l);
    void draw(const std::vector<Vertex>& vertices);

    GlProgram program_, screenProgram_;
    GLuint vao_ = 0, buffer_ = 0;
    Texture sprites_, font_;
    std::vector<Label> labels_;
    std::vector<Vertex> vertices_;
};

}  // namespace sl
