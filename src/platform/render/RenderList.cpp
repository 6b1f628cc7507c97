/*
 * Turns a scene into the lists of instances a frame is drawn from. build() first settles camera,
 * light, fog and water, then sends a RenderListWalker down the object tree, which culls against
 * that view, picks levels of detail and files meshes, shadow casters and shadow receivers. Only
 * after the walk are the meshes sorted and the casters matched to receivers; sprites and ribbons
 * come from live sets instead of the tree. buildScreenLayer() refills the same lists for the
 * layers that only the UI camera films, so what build() left has to be used before it runs.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <typeinfo>

#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/LiveSet.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Water.h"

namespace sl {

namespace {

// Scaling the columns of the rotation, not its rows, applies the scale first, then the rotation,
// then the move.
glm::mat4 localMatrix(const SceneObject& o) {
    glm::mat4 m = glm::mat4_cast(o.localRotation());
    const glm::vec3 s = o.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(o.localPosition(), 1.0f);
    return m;
}

// A normal has to end up divided by the scale. The matrix multiplies by it once, so dividing by
// its square beforehand does that: scale 2 gives 0.25, and 0.25 × 2 is 1/2. A flattened axis gives
// 0 rather than infinity.
float inverseSquare(const glm::vec4& column) {
    const float l2 = glm::dot(glm::vec3(column), glm::vec3(column));
    return l2 > 1e-12f ? 1.0f / l2 : 0.0f;
}

bool live(const Component& c) {
    return c.enabled() && !c.destroyPending();
}

}  // namespace

// Walks the hierarchy once, composing each object's world matrix from its parent's, so no
// matrix is computed twice however deep a character's parts sit.
struct RenderListWalker {
    enum class Kind : std::uint8_t { Mesh, Shadow, Group, Other };

    RenderList& list;
    const Projection& projection;
    std::uint32_t layerMask;
    const ComponentVisitor& others;
    // Layers only the UI camera films: meshes on them are counted, for the screen layer's pass.
    std::uint32_t screenOnlyMask = 0;
    struct KnownType {
        const std::type_info* type;
        Kind kind;
    };
    std::array<KnownType, 32> known{};
    std::size_t knownCount = 0;

    // What a component is to the list. Comparing type infos by name costs a string compare for
    // every mismatch, and a crowd has thousands of components a frame: the few classes met are
    // remembered by the address of their type info.
    Kind kindOf(const Component& c) {
        const std::type_info* type = &typeid(c);
        for (std::size_t i = 0; i < knownCount; ++i)
            if (known[i].type == type) return known[i].kind;
        // Matches the exact class only: a class derived from MeshRenderer would be Other and go to
        // the visitor.
        const Kind kind = *type == typeid(MeshRenderer) ? Kind::Mesh
                          : *type == typeid(BlobShadow) ? Kind::Shadow
                          : *type == typeid(LodGroup)   ? Kind::Group
                                                        : Kind::Other;
        if (knownCount < known.size()) known[knownCount++] = {type, kind};
        return kind;
    }

    // Handles one object and then its children, handing down the world matrix and whether a group
    // above has hidden the parts. An inactive object ends its whole branch, while an object on a
    // layer that is not drawn only loses its own components: its children are still visited, as
    // they may sit on other layers.
    void visit(const SceneObject& o, const glm::mat4& parent, bool partsHidden) {
        if (!o.ownActive()) return;
        // The walk is bound by memory reads, one object and its components after another: asking
        // for the children and the components before they are needed lets the reads overlap.
        // (The children are looked up once: a lookup is a call that checks its index.)
        const std::size_t childCount = o.childCount();
        const SceneObject* few[8];
        const std::size_t kept = std::min(childCount, std::size(few));
        for (std::size_t i = 0; i < kept; ++i) {
            few[i] = &o.child(i);
            __builtin_prefetch(few[i]);
        }
        for (std::size_t i = 0; i < o.componentCount(); ++i) __builtin_prefetch(&o.component(i));
        const int layer = o.layer();
        // A shift by a negative count, or by 32 or more, is undefined, so a layer outside 0..31
        // counts as not drawn.
        const bool onLayer = layer >= 0 && layer < 32;
        const bool drawn = onLayer && (layerMask >> layer & 1u);
        if (onLayer && (screenOnlyMask >> layer & 1u) && holdsMesh(o)) ++list.screenLayerMeshes_;
        // A body part whose group hides it (off screen, or stood in for by the merged figure)
        // adds nothing unless it holds more than meshes: its place is not worked out at all.
        if (partsHidden && childCount == 0 && (!drawn || onlyHiddenMeshes(o))) return;
        const glm::mat4 world = parent * localMatrix(o);
        // Asked before the component loop, so a group hides the meshes of its own object too,
        // wherever it stands among the components. Once set, the flag holds for the whole branch
        // and groups further down are not asked.
        if (drawn && !partsHidden) partsHidden = drawGroup(o, world);
        for (std::size_t i = 0; drawn && i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            switch (kindOf(c)) {
                case Kind::Mesh:
                    if (live(c)) addMesh(static_cast<const MeshRenderer&>(c), world, partsHidden);
                    break;
                case Kind::Shadow:
                    if (live(c)) addCaster(static_cast<const BlobShadow&>(c), world);
                    break;
                case Kind::Group:
                    break;
                case Kind::Other:
                    // Not tied to partsHidden: other components reach the visitor even when a
                    // group has hidden the meshes.
                    if (others && live(c)) others(c, world);
                    break;
            }
        }
        for (std::size_t i = 0; i < childCount; ++i)
            visit(i < kept ? *few[i] : o.child(i), world, partsHidden);
    }

    // A group counts as well, because its merged mesh may be drawn. The counter in visit() goes up
    // by one for an object, however many meshes it holds.
    bool holdsMesh(const SceneObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            const Kind kind = kindOf(c);
            if ((kind == Kind::Mesh || kind == Kind::Group) && live(c)) return true;
        }
        return false;
    }

    // True when every component of `o` is a mesh renderer that, hidden, adds nothing: a hidden
    // mesh still counts as ground for blob shadows when it receives them.
    bool onlyHiddenMeshes(const SceneObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            const Kind kind = kindOf(c);
            if (kind == Kind::Group) continue;
            if (kind != Kind::Mesh) {
                if (live(c)) return false;
                continue;
            }
            if (static_cast<const MeshRenderer&>(c).receivesShadows) return false;
        }
        return true;
    }

    // A level-of-detail group that is off screen or small hides the meshes on and below its
    // object; a small one stands in for them with its merged mesh. True when it hides them.
    bool drawGroup(const SceneObject& o, const glm::mat4& world) {
        const LodGroup* group = nullptr;
        const MeshRenderer* own = nullptr;
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            const Kind kind = kindOf(c);
            if (kind == Kind::Group && live(c)) group = static_cast<const LodGroup*>(&c);
            if (kind == Kind::Mesh && live(c)) own = static_cast<const MeshRenderer*>(&c);
        }
        if (!group) return false;
        const glm::vec3 centre(world * glm::vec4(group->centre, 1.0f));
        const float radius = group->radius * maxScale(world);
        if (!projection.sphereVisible(centre, radius)) {
            ++list.stats_.culled;
            return true;
        }
        // In an orthographic view things do not shrink with distance, so the group is asked as if
        // it were huge.
        const int lod =
            group->lodFor(projection.lens().orthographic ? 1e9f : projection.pixelHeight(centre, radius));
        // A negative level means the group leaves its parts to be drawn one by one.
        if (lod < 0) return false;
        // The merged mesh takes the colour of the group's own renderer (the body's shared material).
        if (own && own->material) addInstance(group->merged, lod, world, *own->material, centre);
        return true;
    }

    static float maxScale(const glm::mat4& m) {
        return std::sqrt(
            std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                      glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
    }

    void addMesh(const MeshRenderer& r, const glm::mat4& world, bool hidden) {
        glm::mat4 m = world;
        // The offset goes through the object's matrix before meshScale touches the columns, so it
        // is measured in the object's units: with object scale 2 and offset -0.5 in y the mesh
        // centre sits 1 unit down from the pivot, whatever meshScale is.
        m[3] = world * glm::vec4(r.meshOffset, 1.0f);
        m[0] *= r.meshScale.x;
        m[1] *= r.meshScale.y;
        m[2] *= r.meshScale.z;
        // Comes before the early returns: ground that is hidden, fully transparent or off screen
        // still has to catch the shadow of a character that can be seen.
        if (r.receivesShadows) addReceiver(r.mesh, m);
        const Material* material = r.material.get();
        if (hidden || !material || material->color.a <= 0.0f) return;
        const glm::vec3 centre(m[3]);
        const float radius = meshBoundingRadius(r.mesh) * maxScale(m);
        if (!projection.sphereVisible(centre, radius)) {
            ++list.stats_.culled;
            return;
        }
        const float pixels = projection.pixelHeight(centre, radius);
        if (!projection.lens().orthographic && pixels < std::max(list.settings_.minPixels, r.minPixelSize)) {
            ++list.stats_.culled;
            return;
        }
        int lod = 0;
        if (r.useLod && !projection.lens().orthographic) {
            const float detail = pixels * r.detailScale;
            // Levels are tried from fine to coarse, so lodPixels[0] has to be the larger limit. If
            // the limits were 120 and 40, a mesh of 100 pixels with detailScale 0.5 would count as
            // 50 and get level 1.
            lod = detail >= list.settings_.lodPixels[0] ? 0 : detail >= list.settings_.lodPixels[1] ? 1 : 2;
        }
        addInstance(r.mesh, lod, m, *material, centre);
    }

    void addInstance(MeshKind kind, int lod, const glm::mat4& m, const Material& material,
                     const glm::vec3& centre) {
        MeshInstance inst;
        // glm stores columns, so each row is picked across them. The fourth row of such a matrix
        // is 0, 0, 0, 1 and is not kept.
        inst.row0 = glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]);
        inst.row1 = glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]);
        inst.row2 = glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2]);
        inst.color = material.color;
        // The last number does two jobs: the specular strength, or -1 to mark an unlit material.
        inst.normalScale = glm::vec4(inverseSquare(m[0]), inverseSquare(m[1]), inverseSquare(m[2]),
                                     material.unlit ? -1.0f : material.specular);
        ++list.stats_.instances;
        ++list.stats_.perLod[lod];
        list.stats_.triangles += meshTriangleCount(kind, lod);
        if (material.transparent()) {
            const float depth = glm::dot(centre - projection.position(), projection.forward());
            list.transparent_.push_back({kind, lod, depth, inst});
        } else {
            list.opaque_[static_cast<int>(kind)][lod].push_back(inst);
        }
    }

    // Notes the height of the flat top in the mesh's own space, so it must change along with the
    // shapes buildMesh() makes. The inverse matrix lets resolveShadows() test casters against the
    // unit shape, whatever the receiver's turn or scale.
    void addReceiver(MeshKind kind, const glm::mat4& m) {
        float top = 0.0f;
        bool round = false;
        switch (kind) {
            case MeshKind::Cube:
                top = 0.5f;
                break;
            case MeshKind::Cylinder:
                top = 0.5f;
                round = true;
                break;
            case MeshKind::Stone:
                top = 0.0f;
                round = true;
                break;
            case MeshKind::Plane:
                top = 0.0f;
                break;
            default:
                return;  // no flat top to land on
        }
        list.receivers_.push_back({glm::inverse(m), m, top, round});
    }

    // Only noted here, because the ground below may come later in the walk.
    void addCaster(const BlobShadow& s, const glm::mat4& world) {
        list.casters_.push_back({glm::vec3(world[3]), s.radius, s.opacity, s.fadeHeight});
    }
};

void RenderList::gatherView(const Scene& scene, glm::vec2 screenSize) {
    view_ = FrameView{};
    view_.time = scene.clock().time();
    if (auto* screen = scene.findService<Screen>()) screen->setSize(glm::ivec2(screenSize));
    if (Camera* camera = Camera::main(scene)) {
        // Set before projection() is read, since the aspect comes from the screen size.
        camera->setScreenSize(screenSize);
        view_.projection = camera->projection();
        view_.background = camera->background;
        view_.hasCamera = true;
    } else {
        view_.projection = Projection(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), Lens{}, screenSize);
    }
    const Light* light = nullptr;
    // The first light met is the one used; further ones are ignored, and fog and water go the same
    // way.
    LiveSet<Light>::forScene(scene, [&](Light& l) {
        if (!light) light = &l;
    });
    if (light) {
        view_.lightDirection = glm::normalize(light->owner().forward());
        view_.lightColor = light->color * light->intensity;
        view_.skyAmbient = light->skyAmbient;
        view_.groundAmbient = light->groundAmbient;
    } else {
        // Without a sun the scene is still readable: light from above and a little behind.
        view_.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.45f));
        view_.lightColor = glm::vec3(0.9f);
        view_.skyAmbient = glm::vec3(0.5f);
        view_.groundAmbient = glm::vec3(0.3f);
    }
    const Fog* fog = nullptr;
    LiveSet<Fog>::forScene(scene, [&](Fog& f) {
        if (!fog) fog = &f;
    });
    if (fog) {
        view_.fog = true;
        view_.fogColor = fog->color;
        view_.fogStart = fog->start;
        view_.fogEnd = fog->end;
    }
    water_.reset();
    LiveSet<Water>::forScene(scene, [&](Water& w) {
        if (water_) return;
        const float cell = w.size / static_cast<float>(std::max(1, settings_.waterCells));
        const glm::vec3 eye = view_.projection.position();
        // The square sits ahead of the camera, where the view goes, snapped to whole cells.
        const glm::vec3 ahead = eye + view_.projection.forward() * (w.size * 0.3f);
        // With cells of 2, x = 13.3 becomes 6.65, rounds to 7 and gives 14: the square moves in
        // whole cells, so its grid does not slide along with the camera.
        const glm::vec2 centre = glm::round(glm::vec2(ahead.x, ahead.z) / cell) * cell;
        water_ = WaterView{w.owner().position().y, w.deepColor, w.shallowColor, w.waveHeight,
                           w.waveLength,           w.waveSpeed, centre,         w.size};
    });
}

// Finds, for each caster, the highest top at or just about below it. Runs after the walk, when
// both lists are full, and tests each caster against each receiver, so the cost is the product of
// the two counts.
void RenderList::resolveShadows() {
    for (const Caster& c : casters_) {
        float best = -1e30f;
        for (const Receiver& r : receivers_) {
            const glm::vec3 local = glm::vec3(r.toLocal * glm::vec4(c.position, 1.0f));
            // In the receiver's space its footprint is a circle of radius 0.5, hence 0.25 squared,
            // or a square from -0.5 to 0.5.
            const bool inside = r.round ? local.x * local.x + local.z * local.z <= 0.25f
                                        : std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f;
            if (!inside) continue;
            const float y = (r.toWorld * glm::vec4(local.x, r.top, local.z, 1.0f)).y;
            // A little tolerance: characters standing on a stone sit right at its top.
            if (y <= c.position.y + 0.05f && y > best) best = y;
        }
        if (best < -1e29f) continue;
        const float height = c.position.y - best;
        // At height 1 with fadeHeight 4 the fade is 0.75: the opacity drops to 75% and the radius
        // to 0.55 + 0.3375, about 89%. A fadeHeight of 0 or less turns fading off.
        const float fade = c.fadeHeight > 0.0f ? std::clamp(1.0f - height / c.fadeHeight, 0.0f, 1.0f) : 1.0f;
        if (fade <= 0.0f) continue;
        ShadowInstance s{};
        // Lifted a little, as a shadow exactly on the surface would flicker against it in the
        // depth test.
        s.position = glm::vec3(c.position.x, best + 0.015f, c.position.z);
        s.radius = c.radius * (0.55f + 0.45f * fade);
        s.opacity = c.opacity * fade;
        if (view_.projection.sphereVisible(s.position, s.radius)) shadows_.push_back(s);
    }
}

void RenderList::gatherSprites(const Scene& scene) {
    LiveSet<ParticleEffect>::forScene(scene, [&](ParticleEffect& e) {
        if (e.particles().empty()) return;
        const bool world = e.config.worldSpace;
        const glm::mat4 m = world ? glm::mat4(1.0f) : e.owner().worldMatrix();
        auto& out = e.config.additive ? additive_ : blended_;
        for (const Particle& p : e.particles()) {
            SpriteInstance s{};
            s.position = world ? p.position : glm::vec3(m * glm::vec4(p.position, 1.0f));
            s.size = ParticleSimulation::sizeOf(e.config, p);
            s.color = ParticleSimulation::colorOf(e.config, p);
            s.rotation = glm::radians(p.rotation);
            if (s.color.a > 0.0f && s.size > 0.0f) out.push_back(s);
        }
    });
    // Blended sprites over each other need far-to-near order; additive ones do not care.
    const glm::vec3 eye = view_.projection.position(), fwd = view_.projection.forward();
    std::sort(blended_.begin(), blended_.end(), [&](const SpriteInstance& a, const SpriteInstance& b) {
        return glm::dot(a.position - eye, fwd) > glm::dot(b.position - eye, fwd);
    });
}

void RenderList::gatherRibbons(const Scene& scene) {
    const glm::vec3 eye = view_.projection.position();
    LiveSet<TrailRenderer>::forScene(scene, [&](TrailRenderer& t) {
        const auto& pts = t.points();
        if (pts.size() < 2) return;
        // Distance from the head for each point, for the gradient and the width.
        std::vector<float> along(pts.size(), 0.0f);
        for (std::size_t i = pts.size() - 1; i > 0; --i)
            along[i - 1] = along[i] + glm::distance(pts[i].position, pts[i - 1].position);
        // The head is the last point, so the first holds the full length: gaps of 1 and 2 give 3,
        // 2, 0. A trail of no length is skipped, as the loop below divides by it.
        const float total = along.front();
        if (total <= 0.0f) return;
        std::vector<glm::vec3> left(pts.size()), right(pts.size());
        std::vector<glm::vec4> color(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const glm::vec3 a = pts[i > 0 ? i - 1 : i].position,
                            b = pts[i + 1 < pts.size() ? i + 1 : i].position;
            // At right angles to both the trail and the line to the eye, which turns the ribbon's
            // flat side to the camera.
            glm::vec3 side = glm::cross(b - a, eye - pts[i].position);
            const float len = glm::length(side);
            // A trail running straight at the eye, or neighbours in one place, give no side to
            // normalise.
            side = len > 1e-8f ? side / len : glm::vec3(1, 0, 0);
            const float f = along[i] / total;
            const float half = 0.5f * t.width * t.widthOverLength.evaluate(f);
            left[i] = pts[i].position - side * half;
            right[i] = pts[i].position + side * half;
            color[i] = t.colorGradient.evaluate(f);
        }
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // Two triangles that share the edge from left[i] to right[i + 1]; 3 points make 2
            // pieces and 12 vertices.
            ribbons_.push_back({left[i], color[i]});
            ribbons_.push_back({right[i], color[i]});
            ribbons_.push_back({right[i + 1], color[i + 1]});
            ribbons_.push_back({left[i], color[i]});
            ribbons_.push_back({right[i + 1], color[i + 1]});
            ribbons_.push_back({left[i + 1], color[i + 1]});
        }
    });
}

// Leaves view_ and water_ alone: gatherView() starts both afresh, and the callers that want no
// water reset it themselves.
void RenderList::clear() {
    for (auto& kind : opaque_)
        for (auto& lod : kind) lod.clear();
    transparent_.clear();
    receivers_.clear();
    casters_.clear();
    shadows_.clear();
    blended_.clear();
    additive_.clear();
    ribbons_.clear();
    stats_ = RenderStats{};
    screenLayerMeshes_ = 0;
}

void RenderList::sortMeshes() {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentInstance& a, const TransparentInstance& b) { return a.depth > b.depth; });
    // Solid meshes near to far: what is hidden behind a nearer one then fails the depth test
    // before it is shaded, which spares software GL most of a crowd's overdraw.
    const glm::vec3 eye = view_.projection.position(), ahead = view_.projection.forward();
    for (auto& kind : opaque_)
        for (auto& batch : kind)
            std::sort(batch.begin(), batch.end(), [&](const MeshInstance& a, const MeshInstance& b) {
                return glm::dot(a.position() - eye, ahead) < glm::dot(b.position() - eye, ahead);
            });
}

// The order matters: the settings must be in place before gatherView() sizes the water's cells,
// the view before the walk culls against it, and the walk must be done before shadows are
// resolved.
void RenderList::build(const Scene& scene, glm::vec2 screenSize, const RenderListSettings& settings,
                       const ComponentVisitor& others) {
    settings_ = settings;
    clear();
    gatherView(scene, screenSize);
    const Camera* camera = Camera::main(scene);
    if (Camera* ui = Camera::ui(scene)) ui->setScreenSize(screenSize);
    RenderListWalker walker{*this, view_.projection, camera ? camera->layerMask : ~0u, others};
    // The same layers as buildScreenLayer() gathers.
    if (const Camera* ui = Camera::ui(scene))
        walker.screenOnlyMask = ui->layerMask & ~(camera ? camera->layerMask : 0u);
    for (std::size_t i = 0; i < scene.topLevelCount(); ++i)
        walker.visit(scene.topLevel(i), glm::mat4(1.0f), false);
    sortMeshes();
    resolveShadows();
    gatherSprites(scene);
    gatherRibbons(scene);
}

void RenderList::buildScreenLayer(const Scene& scene, glm::vec2 screenSize) {
    // Cleared before the early return, so that with no UI camera, or no layer of its own, the list
    // is left without meshes.
    clear();
    water_.reset();
    Camera* ui = Camera::ui(scene);
    const Camera* main = Camera::main(scene);
    // UI layers 0110 less main layers 0011 leave 0100: a layer both cameras film belongs to the
    // main view.
    const std::uint32_t layers = ui ? ui->layerMask & ~(main ? main->layerMask : 0u) : 0u;
    if (layers == 0) return;
    // Gathers the light, but also the main camera's view, fog and water, so the lines that undo
    // those three must come after it. The settings are those of the last build().
    gatherView(scene, screenSize);
    water_.reset();
    ui->setScreenSize(screenSize);
    view_.projection = ui->projection();
    view_.fog = false;
    view_.hasCamera = true;
    static const ComponentVisitor none;
    RenderListWalker walker{*this, view_.projection, layers, none};
    for (std::size_t i = 0; i < scene.topLevelCount(); ++i)
        walker.visit(scene.topLevel(i), glm::mat4(1.0f), false);
    sortMeshes();
}

void RenderList::reset() {
    clear();
    water_.reset();
}

// Looks at meshes only: shadows, sprites, ribbons and water do not count.
bool RenderList::empty() const {
    for (const auto& kind : opaque_)
        for (const auto& lod : kind)
            if (!lod.empty()) return false;
    return transparent_.empty();
}

}  // namespace sl
