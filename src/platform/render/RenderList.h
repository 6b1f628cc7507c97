// Everything one frame draws, gathered from the scene without touching the GPU: the main camera's
// view, the light and fog, mesh instances grouped by mesh kind and detail level, blob shadows,
// particle sprites, trail ribbons and the water. The GL renderer uploads it as it is; tests and
// benchmarks read it headless.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Projection.h"

namespace sl {

class Component;
class Scene;

// One drawn mesh: the rows of its object-to-world matrix (affine, 3 × 4), its colour, and the
// inverse squared scale of each axis (to carry normals through non-uniform scale) with the
// specular strength in w (negative = unlit). 80 bytes, uploaded as is.
struct MeshInstance {
    glm::vec4 row0, row1, row2;
    glm::vec4 color;
    glm::vec4 normalScale;

    glm::vec3 position() const { return {row0.w, row1.w, row2.w}; }
};

struct TransparentInstance {
    MeshKind kind;
    int lod;
    float depth;
    MeshInstance instance;
};

// A shadow disc lying flat at `position`.
struct ShadowInstance {
    glm::vec3 position;
    float radius;
    float opacity;
    float pad[3];
};

// A camera-facing particle sprite.
struct SpriteInstance {
    glm::vec3 position;
    float size;
    glm::vec4 color;
    float rotation;  // radians
    float pad[3];
};

struct RibbonVertex {
    glm::vec3 position;
    glm::vec4 color;
};

struct WaterView {
    float height;
    glm::vec4 deepColor, shallowColor;
    float waveHeight, waveLength, waveSpeed;
    // Centre of the drawn square, snapped to whole cells so its vertices do not swim.
    glm::vec2 centre;
    float size;
};

struct FrameView {
    Projection projection;
    glm::vec4 background{0.42f, 0.68f, 0.90f, 1.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 lightColor{1.0f};
    glm::vec3 skyAmbient{0.5f}, groundAmbient{0.3f};
    bool fog = false;
    glm::vec4 fogColor{1.0f};
    float fogStart = 0.0f, fogEnd = 1.0f;
    double time = 0.0;
    bool hasCamera = false;
};

struct RenderListSettings {
    // Detail level by the height a mesh covers on screen: at least [0] pixels full detail, at
    // least [1] the middle level, below that the coarsest.
    float lodPixels[2] = {100.0f, 16.0f};
    // Meshes smaller than this on screen are skipped.
    float minPixels = 1.0f;
    // Cells across the water grid; the renderer draws the same number.
    int waterCells = 48;
};

struct RenderStats {
    std::size_t instances = 0;
    std::size_t culled = 0;
    std::size_t triangles = 0;
    std::array<std::size_t, kMeshLodCount> perLod{};
};

// Sees every live component the list itself does not draw, with its object's world matrix, during
// the one walk over the hierarchy: drawing layers above this one (world text) find theirs there.
using ComponentVisitor = std::function<void(const Component&, const glm::mat4& world)>;

class RenderList {
  public:
    // Gathers the scene as the main camera sees it on a screen of this size (and sets that size
    // on the main and UI cameras). Storage is kept between frames.
    void build(const Scene& scene, glm::vec2 screenSize, const RenderListSettings& settings = {},
               const ComponentVisitor& others = nullptr);

    // Gathers what the UI camera films over the screen UI: the meshes on layers of its mask that
    // the main camera leaves out (a 3D coin made part of the screen), seen through its pixel
    // projection, without fog, water or shadows. Empty without a UI camera or such a layer.
    void buildScreenLayer(const Scene& scene, glm::vec2 screenSize);
    // No mesh gathered.
    bool empty() const;
    // After build(): how many objects on layers only the UI camera films hold a mesh. Without any,
    // buildScreenLayer would walk the whole scene again to gather nothing.
    std::size_t screenLayerMeshes() const { return screenLayerMeshes_; }
    // Empties every list.
    void reset();

    const FrameView& view() const { return view_; }
    const std::vector<MeshInstance>& opaque(MeshKind kind, int lod) const {
        return opaque_[static_cast<int>(kind)][lod];
    }
    // Far to near.
    const std::vector<TransparentInstance>& transparent() const { return transparent_; }
    const std::vector<ShadowInstance>& shadows() const { return shadows_; }
    const std::vector<SpriteInstance>& blendedSprites() const { return blended_; }
    const std::vector<SpriteInstance>& additiveSprites() const { return additive_; }
    // Triangles, three vertices each.
    const std::vector<RibbonVertex>& ribbons() const { return ribbons_; }
    const std::optional<WaterView>& water() const { return water_; }
    const RenderStats& stats() const { return stats_; }

  private:
    void clear();
    void sortMeshes();

    struct Receiver {
        glm::mat4 toLocal;
        glm::mat4 toWorld;
        float top;
        bool round;
    };
    struct Caster {
        glm::vec3 position;
        float radius, opacity, fadeHeight;
    };

    void gatherView(const Scene& scene, glm::vec2 screenSize);
    void resolveShadows();
    void gatherSprites(const Scene& scene);
    void gatherRibbons(const Scene& scene);

    FrameView view_;
    RenderListSettings settings_;
    std::array<std::array<std::vector<MeshInstance>, kMeshLodCount>, kMeshKindCount> opaque_;
    std::vector<TransparentInstance> transparent_;
    std::vector<Receiver> receivers_;
    std::vector<Caster> casters_;
    std::vector<ShadowInstance> shadows_;
    std::vector<SpriteInstance> blended_, additive_;
    std::vector<RibbonVertex> ribbons_;
    std::optional<WaterView> water_;
    RenderStats stats_;
    std::size_t screenLayerMeshes_ = 0;

    friend struct RenderListWalker;
};

}  // namespace sl
