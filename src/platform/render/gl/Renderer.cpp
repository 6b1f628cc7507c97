/*
 * Builds one frame in an offscreen framebuffer and hands it to the window or to a picture in
 * memory. The constructor compiles the programs and uploads fixed geometry; render() sizes the
 * target, builds the render list from the scene and runs the passes over it, and present() or the
 * read-back functions take the result, so render() comes first. The passes run solid meshes,
 * water, sky, blended things, labels, screen UI and last the meshes over the UI. They share GL's
 * blend, depth and culling state, which render() sets between them, so a moved pass needs its
 * state moved too.
 */
#include "platform/render/gl/Renderer.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/OverlayPass.h"

namespace sl {
namespace {

// GL keeps an error until it is asked for, so `where` names the stretch of work since the last
// check, not the call that failed.
void checkGl(const char* where) {
    const GLenum e = glGetError();
    if (e != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", e);
        throw std::runtime_error(std::string("GL error ") + code + " in " + where);
    }
}

// A mesh on the GPU with its own per-instance buffer (attributes 2 to 6, one step per instance).
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
    std::size_t instanceCapacity = 0;
};

// The vertex array records the attribute layout, the buffer behind each attribute and the index
// buffer, so a draw later binds just the vao. The instance buffer gets no storage here; stream()
// gives it some before a draw.
GpuMesh uploadMesh(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    // Five vec4s at byte offsets 0, 16, 32, 48 and 64 feed attributes 2 to 6, so the first 80
    // bytes of MeshInstance must keep that layout and match the mesh shader's inputs.
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(2 + a);
        glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(a * 16)));
        glVertexAttribDivisor(2 + a, 1);
    }
    // Unbound before anything else binds an index buffer, since that binding would be recorded in
    // this mesh's vertex array.
    glBindVertexArray(0);
    return m;
}

void deleteMesh(GpuMesh& m) {
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    glDeleteBuffers(1, &m.instances);
    glDeleteVertexArrays(1, &m.vao);
}

// Streams a frame's worth of data: the old store is dropped (orphaned) so the driver never waits
// for last frame's draws to finish with it.
void stream(GLuint buffer, const void* data, std::size_t bytes) {
    // The buffer stays bound to GL_ARRAY_BUFFER on return, and pointInstances() relies on that:
    // glVertexAttribPointer takes its buffer from this binding.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

// A quad of corners (-1..1) with per-instance attributes of `stride` bytes, `count` vec4s each.
struct InstancedQuad {
    GLuint vao = 0, corners = 0, instances = 0;

    void create(GLsizei stride, int vec4s) {
        // Two triangles of three corners, two floats (8 bytes) a corner; the draws therefore ask
        // for 6 vertices per instance.
        const float c[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &corners);
        glBindBuffer(GL_ARRAY_BUFFER, corners);
        glBufferData(GL_ARRAY_BUFFER, sizeof c, c, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        glGenBuffers(1, &instances);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        // Attribute 0 is the corner, so the instance's vec4s start at 1: with three of them,
        // attributes 1, 2 and 3 read from bytes 0, 16 and 32.
        for (int a = 0; a < vec4s; ++a) {
            glEnableVertexAttribArray(static_cast<GLuint>(1 + a));
            glVertexAttribPointer(static_cast<GLuint>(1 + a), 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(a * 16)));
            glVertexAttribDivisor(static_cast<GLuint>(1 + a), 1);
        }
        glBindVertexArray(0);
    }
    void destroy() {
        glDeleteBuffers(1, &corners);
        glDeleteBuffers(1, &instances);
        glDeleteVertexArrays(1, &vao);
    }
};

// Solid meshes by kind: characters and the small things standing on the ground first, the ground
// (stones, platforms) last, so the ground's pixels behind a crowd fail the depth test before they
// are shaded. Characters near enough to be drawn in parts come before the merged figures farther
// off. Within a kind the render list has them nearest first.
constexpr MeshKind kOpaqueOrder[] = {MeshKind::Sphere,   MeshKind::Capsule, MeshKind::Figure,
                                     MeshKind::Cone,     MeshKind::Quad,    MeshKind::Cube,
                                     MeshKind::Cylinder, MeshKind::Plane,   MeshKind::Stone};
// A new mesh kind has to be placed in the order above or the build stops. Just the count is
// compared, so take care to list each kind once.
static_assert(std::size(kOpaqueOrder) == kMeshKindCount);

// How many triangles of solid meshes go to the driver between flushes (see drawInstancesFlushing):
// small enough that shading starts soon, large enough that a flush's own cost stays small.
constexpr std::size_t kFlushTriangles = 8000;

}  // namespace

// Owns the GL objects and the lists that are refilled each frame. Its constructor, its destructor
// and render() all call GL, so the context must be current for them.
struct Renderer::Impl {
    RendererOptions options;
    RenderList list;
    // What the UI camera films over the screen UI.
    RenderList screenList;
    // Filled in during render(), the scene's part at the very end; the label and quad counts are
    // zero until a frame has been drawn.
    FrameStats stats;
    // Size of the offscreen target: 0 by 0 before the first frame, at least 1 by 1 afterwards.
    glm::ivec2 size{0, 0};

    // Zero until the first ensureTarget(); present() takes a zero fbo to mean that there is no
    // frame to show.
    GLuint fbo = 0, color = 0, depth = 0;
    GlProgram skyProgram, meshProgram, waterProgram, shadowProgram, spriteProgram, ribbonProgram;
    std::array<std::array<GpuMesh, kMeshLodCount>, kMeshKindCount> meshes{};
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, as with the sky.
    GLuint emptyVao = 0;
    GLuint waterVao = 0, waterVertices = 0, waterIndices = 0;
    GLsizei waterIndexCount = 0;
    InstancedQuad shadowQuad, spriteQuad;
    GLuint ribbonVao = 0, ribbonVertices = 0;
    // Gathers one run of transparent instances at a time; kept between frames so that its memory
    // is reused.
    std::vector<MeshInstance> scratch;
    OverlayPass overlay;
    // Triangles drawn since the last flush.
    std::size_t pendingTriangles = 0;

    // The overlay is constructed before the body runs, so the choice of shader language is worked
    // out here and again for `es`. The two expressions must stay the same, or the overlay and the
    // scene passes would be built for different GLSL dialects.
    explicit Impl(const RendererOptions& o) : options(o), overlay(o.gles || !isDesktopGl()) {
        const bool es = o.gles || !isDesktopGl();
        auto build = [es](const char* name, const shaders::Source& s) {
            return GlProgram(name, es, s.vertex.c_str(), s.fragment.c_str());
        };
        skyProgram = build("sky", shaders::sky());
        meshProgram = build("mesh", shaders::mesh());
        waterProgram = build("water", shaders::water());
        shadowProgram = build("shadow", shaders::shadow());
        spriteProgram = build("sprite", shaders::sprite());
        ribbonProgram = build("ribbon", shaders::ribbon());

        // The kind's numeric value is the index here and in the draw functions, so the MeshKind
        // values have to run from 0 without gaps.
        for (int k = 0; k < kMeshKindCount; ++k)
            for (int l = 0; l < kMeshLodCount; ++l)
                meshes[k][l] = uploadMesh(buildMesh(static_cast<MeshKind>(k), l));
        glGenVertexArrays(1, &emptyVao);
        // At least one cell, because buildWaterGrid() divides by the cell count.
        buildWaterGrid(std::max(1, o.list.waterCells));
        // The second argument is the number of vec4s read per instance: 32 bytes of a
        // ShadowInstance and, below, 48 bytes of a SpriteInstance.
        shadowQuad.create(sizeof(ShadowInstance), 2);
        spriteQuad.create(sizeof(SpriteInstance), 3);

        // Ribbons arrive as finished triangles with a colour per vertex, so they need neither
        // instancing nor indices; drawRibbons() streams the vertices anew.
        glGenVertexArrays(1, &ribbonVao);
        glBindVertexArray(ribbonVao);
        glGenBuffers(1, &ribbonVertices);
        glBindBuffer(GL_ARRAY_BUFFER, ribbonVertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                              reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
        glBindVertexArray(0);
        checkGl("renderer set-up");
    }

    ~Impl() {
        for (auto& kind : meshes)
            for (auto& m : kind) deleteMesh(m);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteBuffers(1, &waterVertices);
        glDeleteBuffers(1, &waterIndices);
        glDeleteVertexArrays(1, &waterVao);
        shadowQuad.destroy();
        spriteQuad.destroy();
        glDeleteBuffers(1, &ribbonVertices);
        glDeleteVertexArrays(1, &ribbonVao);
        releaseTarget();
    }

    // Makes a square from -0.5 to 0.5 on both axes, which drawWater() places and scales through a
    // uniform. With 2 cells the coordinates are -0.5, 0 and 0.5, giving 9 vertices and 4 cells of
    // 6 indices, 24 in all.
    void buildWaterGrid(int cells) {
        std::vector<float> v;
        std::vector<std::uint32_t> idx;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                v.push_back(static_cast<float>(i) / static_cast<float>(cells) - 0.5f);
                v.push_back(static_cast<float>(j) / static_cast<float>(cells) - 0.5f);
            }
        // A row has one more vertex than it has cells, so stepping one row on adds cells + 1 to
        // the index.
        const auto row = static_cast<std::uint32_t>(cells + 1);
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
                // With 2 cells a row is 3 long; the cell at i = 1, j = 0 has a = 1, b = 2, c = 4,
                // d = 5 and gives the triangles 1, 4, 2 and 2, 4, 5.
                const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
                // Facing up: (b - a) × (c - a) = +x × +z points down, so a, c, b.
                idx.insert(idx.end(), {a, c, b, b, c, d});
            }
        glGenVertexArrays(1, &waterVao);
        glBindVertexArray(waterVao);
        glGenBuffers(1, &waterVertices);
        glBindBuffer(GL_ARRAY_BUFFER, waterVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        glGenBuffers(1, &waterIndices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        waterIndexCount = static_cast<GLsizei>(idx.size());
        glBindVertexArray(0);
    }

    void releaseTarget() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroed so that a second call deletes nothing and ensureTarget() sees that it has to
        // build a new target.
        fbo = color = depth = 0;
    }

    void ensureTarget(glm::ivec2 wanted) {
        // A window can report 0 by 0, and a framebuffer with an attachment of no size is
        // incomplete. Clamping before the comparison also lets a 0 by 0 request match the 1 by 1
        // target already there, instead of rebuilding it each frame.
        wanted = glm::max(wanted, glm::ivec2(1));
        if (fbo && wanted == size) return;
        releaseTarget();
        size = wanted;
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the offscreen framebuffer is incomplete");
    }

    // Uniforms every lit pass shares.
    void setCommon(const GlProgram& p, const FrameView& v) {
        // glUniform writes to the program in use, so callers make `p` current with use() before
        // they come here.
        glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(v.projection.viewProjection()));
        glUniform3fv(p.uniform("uEye"), 1, glm::value_ptr(v.projection.position()));
        glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(v.fogColor)));
        // Packs start, end and an on/off switch of 1 or 0 into one vec3, so that fog can change
        // without another shader.
        glUniform3f(p.uniform("uFog"), v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f);
        // The view holds the direction the light travels in; the shaders get the opposite one,
        // from the surface towards the light.
        glUniform3fv(p.uniform("uToLight"), 1, glm::value_ptr(-v.lightDirection));
        glUniform3fv(p.uniform("uLightColor"), 1, glm::value_ptr(v.lightColor));
    }

    glm::vec3 horizonColor(const FrameView& v) const {
        // With fog the horizon takes the fog's colour, so distant things fade into the sky.
        // Without it the background goes 35% of the way to white: a channel of 0.2 becomes 0.2 *
        // 0.65 + 0.35 = 0.48. The water uses the same colour as its sky.
        return v.fog ? glm::vec3(v.fogColor) : glm::mix(glm::vec3(v.background), glm::vec3(1.0f), 0.35f);
    }

    void drawSky(const FrameView& v) {
        skyProgram.use();
        const glm::mat4 inv = glm::inverse(v.projection.viewProjection());
        glUniformMatrix4fv(skyProgram.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(skyProgram.uniform("uZenith"), 1, glm::value_ptr(glm::vec3(v.background)));
        glUniform3fv(skyProgram.uniform("uHorizon"), 1, glm::value_ptr(horizonColor(v)));
        glUniform3fv(skyProgram.uniform("uToLight"), 1, glm::value_ptr(-v.lightDirection));
        glBindVertexArray(emptyVao);
        // One triangle of three vertices with no buffer behind it; the vertex shader has nothing
        // but the vertex number to place them by.
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Points the mesh's per-instance attributes at instance `first` of its buffer.
    static void pointInstances(std::size_t first) {
        // The draw calls used here have no first-instance argument, so the start is moved in the
        // attribute offsets. The mesh's vao must be bound, and its instance buffer must be bound
        // to GL_ARRAY_BUFFER.
        for (GLuint a = 0; a < 5; ++a)
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(first * sizeof(MeshInstance) + a * 16));
    }

    // Draws from the start of the buffer, so the attributes must point at instance 0;
    // drawInstancesFlushing() puts them back there because both use the same meshes.
    void drawInstances(GpuMesh& m, const MeshInstance* data, std::size_t count) {
        if (count == 0) return;
        glBindVertexArray(m.vao);
        stream(m.instances, data, count * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
    }

    // The same, handing the driver what it has every kFlushTriangles triangles: software GL
    // shades nothing until a flush, so its raster threads would sit idle while this thread
    // transforms and sorts the whole pass into tiles. Flushed in slices, the nearest instances
    // are being shaded while the farther ones are still set up.
    void drawInstancesFlushing(GpuMesh& m, MeshKind kind, int lod, const std::vector<MeshInstance>& inst) {
        if (inst.empty()) return;
        glBindVertexArray(m.vao);
        stream(m.instances, inst.data(), inst.size() * sizeof(MeshInstance));
        // Guards the division below against a mesh that reports no triangles.
        const std::size_t perInstance = std::max<std::size_t>(1, meshTriangleCount(kind, lod));
        bool moved = false;
        // Suppose 3000 triangles per instance, five instances and nothing pending. Room is 8000 /
        // 3000 = 2, so two go out and 6000 are pending; then room is 0 but one goes anyway, 9000
        // are pending and a flush resets the count. The last two go out together and leave 6000
        // pending for the next mesh.
        for (std::size_t first = 0; first < inst.size();) {
            const std::size_t room =
                (kFlushTriangles - std::min(kFlushTriangles, pendingTriangles)) / perInstance;
            // At least one instance goes out each round: with a room of 0 the loop would otherwise
            // stand still, and a mesh larger than a whole slice could not be drawn.
            const std::size_t count = std::min(inst.size() - first, std::max<std::size_t>(1, room));
            if (first > 0) {
                pointInstances(first);
                moved = true;
            }
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            pendingTriangles += count * perInstance;
            if (pendingTriangles >= kFlushTriangles) {
                glFlush();
                pendingTriangles = 0;
            }
            first += count;
        }
        // The vertex array remembers the moved offsets, and the next draw of this mesh takes
        // instance 0 for granted.
        if (moved) pointInstances(0);
    }

    void beginMeshes(const GlProgram& p, const FrameView& v) {
        p.use();
        setCommon(p, v);
        glUniform3fv(p.uniform("uSkyAmbient"), 1, glm::value_ptr(v.skyAmbient));
        glUniform3fv(p.uniform("uGroundAmbient"), 1, glm::value_ptr(v.groundAmbient));
    }

    void drawOpaque(const FrameView& v, const RenderList& from) {
        beginMeshes(meshProgram, v);
        // The count runs on across kinds and levels of detail, so many small meshes together also
        // reach a flush.
        pendingTriangles = 0;
        for (MeshKind kind : kOpaqueOrder)
            for (int l = 0; l < kMeshLodCount; ++l)
                drawInstancesFlushing(meshes[static_cast<int>(kind)][l], kind, l, from.opaque(kind, l));
    }

    void drawTransparent(const FrameView& v, const RenderList& from) {
        const auto& all = from.transparent();
        if (all.empty()) return;
        beginMeshes(meshProgram, v);
        // Runs of the same mesh go as one batch; the far-to-near order holds across runs.
        for (std::size_t i = 0; i < all.size();) {
            std::size_t j = i;
            scratch.clear();
            // Just neighbours are joined: kinds A A B A make three draws, not two, because moving
            // the last A forward would break the order that blending needs.
            while (j < all.size() && all[j].kind == all[i].kind && all[j].lod == all[i].lod)
                scratch.push_back(all[j++].instance);
            // A mesh can come up in several runs of one frame. Each draw streams new storage into
            // the same instance buffer, and GL keeps the old contents for the draws already
            // issued.
            drawInstances(meshes[static_cast<int>(all[i].kind)][all[i].lod], scratch.data(), scratch.size());
            i = j;
        }
    }

    void drawWater(const FrameView& v) {
        const auto& w = list.water();
        if (!w) return;
        waterProgram.use();
        setCommon(waterProgram, v);
        glUniform4f(waterProgram.uniform("uPlace"), w->centre.x, w->centre.y, w->size, w->height);
        // The second value is the wave number, 2π over the wave length: a length of 4 gives about
        // 1.57 radians per unit. The floor of 0.01 keeps a zero length from dividing by zero.
        glUniform4f(waterProgram.uniform("uWave"), w->waveHeight, 6.2831853f / std::max(w->waveLength, 0.01f),
                    w->waveSpeed, static_cast<float>(v.time));
        glUniform3fv(waterProgram.uniform("uDeep"), 1, glm::value_ptr(glm::vec3(w->deepColor)));
        glUniform3fv(waterProgram.uniform("uShallow"), 1, glm::value_ptr(glm::vec3(w->shallowColor)));
        glUniform3fv(waterProgram.uniform("uSkyColor"), 1, glm::value_ptr(horizonColor(v)));
        glBindVertexArray(waterVao);
        glDrawElements(GL_TRIANGLES, waterIndexCount, GL_UNSIGNED_INT, nullptr);
    }

    void drawShadows(const FrameView& v) {
        const auto& s = list.shadows();
        if (s.empty()) return;
        shadowProgram.use();
        setCommon(shadowProgram, v);
        glBindVertexArray(shadowQuad.vao);
        stream(shadowQuad.instances, s.data(), s.size() * sizeof(ShadowInstance));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(s.size()));
    }

    void drawSprites(const FrameView& v, const std::vector<SpriteInstance>& s) {
        if (s.empty()) return;
        spriteProgram.use();
        setCommon(spriteProgram, v);
        // The camera's right and up axes go in once for the whole batch, so the sprites share one
        // orientation.
        glUniform3fv(spriteProgram.uniform("uRight"), 1, glm::value_ptr(v.projection.right()));
        glUniform3fv(spriteProgram.uniform("uUp"), 1, glm::value_ptr(v.projection.up()));
        glBindVertexArray(spriteQuad.vao);
        stream(spriteQuad.instances, s.data(), s.size() * sizeof(SpriteInstance));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(s.size()));
    }

    void drawRibbons(const FrameView& v) {
        const auto& r = list.ribbons();
        if (r.empty()) return;
        ribbonProgram.use();
        setCommon(ribbonProgram, v);
        glBindVertexArray(ribbonVao);
        stream(ribbonVertices, r.data(), r.size() * sizeof(RibbonVertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.size()));
    }

    void render(Scene& scene, glm::ivec2 wanted) {
        // Comes before the list is built, which needs the clamped size: neither side is then zero.
        ensureTarget(wanted);
        list.build(scene, glm::vec2(size), options.list, overlay.labelCollector());
        const FrameView& v = list.view();

        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size.x, size.y);
        // glClear skips the depth buffer while depth writes are off, so they are switched on
        // first.
        glDepthMask(GL_TRUE);
        glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);

        // Our meshes wind so that (b - a) × (c - a) points outwards; through the view (x right,
        // y up, z ahead) a face turned to the camera then runs clockwise on screen.
        glEnable(GL_DEPTH_TEST);
        // Equal depths must pass: the sky lies at the far plane, at the same depth the clear left
        // behind, and GL_LESS would reject it.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        drawOpaque(v, list);
        // Hand over the rest of the solid meshes before preparing the blended passes.
        glFlush();
        drawWater(v);
        // The sky last among the solid things, at the far plane: only pixels nothing covers pay for it.
        glDepthMask(GL_FALSE);
        drawSky(v);
        glDepthMask(GL_TRUE);

        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over
        // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended things are still tested against the solid ones but write no depth, so they don't
        // cut holes in what is drawn after them.
        glDepthMask(GL_FALSE);
        // Shadow discs, ribbons and sprites are flat: they show from either side.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the discs a little towards the camera in depth; lying on the ground, they would
        // otherwise flicker against it.
        glPolygonOffset(-1.0f, -4.0f);
        drawShadows(v);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Closed transparent meshes show just their near side, or their back faces would blend
        // through the front.
        glEnable(GL_CULL_FACE);
        drawTransparent(v, list);
        glDisable(GL_CULL_FACE);
        drawRibbons(v);
        drawSprites(v, list.blendedSprites());
        // Additive sprites brighten what lies behind them without dimming it, so their order among
        // themselves makes no difference.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawSprites(v, list.additiveSprites());
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        // Depth testing is still on at this point and goes off for the screen UI on the next
        // lines.
        stats.labels = overlay.drawWorldLabels(v);
        glDisable(GL_DEPTH_TEST);
        stats.uiQuads = overlay.drawScreenUi(scene, size);

        // Meshes the UI camera films (a 3D coin made part of the screen) go over the screen UI.
        if (list.screenLayerMeshes() > 0)
            screenList.buildScreenLayer(scene, glm::vec2(size));
        else
            screenList.reset();
        // Emptied by the reset above when no mesh belongs to the screen layer, so an earlier
        // frame's meshes are not drawn again.
        if (!screenList.empty()) {
            const FrameView& sv = screenList.view();
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            // Drops the world's depth but keeps the colours, so these meshes hide one another and
            // not the scene or the UI beneath. Depth writes must be on for it to work.
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
            drawOpaque(sv, screenList);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            drawTransparent(sv, screenList);
            glDisable(GL_CULL_FACE);
            glDisable(GL_DEPTH_TEST);
        }

        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        // Counts from the main list; the meshes of the screen layer's own list are not added.
        stats.scene = list.stats();
        checkGl("frame");
    }
};

Renderer::Renderer(const RendererOptions& options) : impl_(std::make_unique<Impl>(options)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
Renderer::~Renderer() = default;

void Renderer::render(Scene& scene, glm::ivec2 size) {
    impl_->render(scene, size);
}

void Renderer::present(glm::ivec2 drawable) {
    if (!impl_->fbo) return;
    const glm::ivec2 src = impl_->size;
    // Keep the picture's shape: scale to fit and centre, with bars on the spare sides.
    const float scale =
        std::min(static_cast<float>(drawable.x) / src.x, static_cast<float>(drawable.y) / src.y);
    // A 1600 by 900 frame in a 1000 by 1000 window scales by min(0.625, 1.11) = 0.625 to 1000 by
    // 562, the half pixel cut off, and starts at (0, 219).
    const glm::ivec2 out(static_cast<int>(src.x * scale), static_cast<int>(src.y * scale));
    const glm::ivec2 at = (drawable - out) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0, 0, 0, 1);
    // Clears the whole window, so what the copy below leaves uncovered becomes the black bars.
    glClear(GL_COLOR_BUFFER_BIT);
    // At equal size the pixels are copied one to one; otherwise linear filtering smooths the
    // scaling.
    glBlitFramebuffer(0, 0, src.x, src.y, at.x, at.y, at.x + out.x, at.y + out.y, GL_COLOR_BUFFER_BIT,
                      out == src ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// Reads the bound read framebuffer; GL's rows run bottom-up, image files top-down.
Picture readBack(glm::ivec2 size, const char* what) {
    Picture image(size.x, size.y);
    if (image.empty()) return image;
    std::vector<std::uint8_t> rows(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    checkGl(what);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // For 3 rows, picture row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * stride],
                    &rows[static_cast<std::size_t>(image.height - 1 - y) * stride], stride);
    // Blending can leave other values in the alpha channel; byte 3 of each pixel is set to opaque
    // so that the picture doesn't look see-through.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace

Picture Renderer::readPixels() {
    // No finish() is needed first: glReadPixels waits for the drawing issued before it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
    return readBack(impl_->size, "reading the frame back");
}

Picture Renderer::readPresented(glm::ivec2 drawableSize) {
    // Framebuffer 0 is the window's; its back buffer has undefined contents once it has been
    // swapped.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return readBack(drawableSize, "reading the window back");
}

void Renderer::finish() {
    glFinish();
}

const FrameStats& Renderer::stats() const {
    return impl_->stats;
}

glm::ivec2 Renderer::size() const {
    // The size really drawn, which differs from the one asked for when that was below 1.
    return impl_->size;
}

std::string Renderer::description() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null when it fails, and a std::string must not be built from null.
    return std::string(r ? r : "?") + ", " + (v ? v : "?");
}

}  // namespace sl
