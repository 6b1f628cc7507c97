// One rendered frame of a crowded level under the machine's GL (llvmpipe on a machine without a
// GPU): 1000 characters of six body parts each on the stones ahead, with water, fog, blob shadows,
// a door with its label and the screen UI, at 540 × 960, offscreen. Timed from gathering the
// scene to the GPU finishing (glFinish), so the figure is the whole cost of a picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/render/BodyModel.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Water.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

using namespace sl;

namespace {

struct Platform {
    glm::vec3 at;
    float radius;
};

// Stones ahead of the camera as a level lays them out, the finish platform last and largest.
const Platform kPlatforms[] = {{{0, 0.3f, 0}, 2.6f},     {{2.0f, 0.3f, 7}, 2.2f},   {{-1.5f, 0.3f, 14}, 2.4f},
                               {{1.0f, 0.3f, 21}, 2.4f}, {{-1.0f, 0.3f, 28}, 2.2f}, {{0, 0.3f, 37}, 5.0f}};

void buildCrowdedLevel(sl::Scene& scene, int characters) {
    auto& camera = scene.createObject("Main Camera");
    camera.add<sl::Camera>().lens.fieldOfView = 55.0f;
    camera.setPosition({0.0f, 8.0f, -8.5f});
    camera.lookAt({0.0f, 0.0f, 8.0f});
    auto& sun = scene.createObject("Sun");
    sun.add<sl::Light>();
    sun.setEulerAngles({50.0f, -30.0f, 0.0f});
    scene.createObject("Fog").add<sl::Fog>();
    scene.createObject("Water").add<sl::Water>();
    for (const Platform& p : kPlatforms) {
        auto& s = scene.createObject("Stone");
        s.setPosition(p.at);
        s.setLocalScale({p.radius * 2, 1.4f, p.radius * 2});
        auto& r = s.add<sl::MeshRenderer>(sl::MeshKind::Stone);
        r.setColor({0.55f, 0.51f, 0.46f, 1.0f});
        r.receivesShadows = true;
    }
    // Spread over the stones in proportion to their area, on a sunflower pattern.
    float totalArea = 0;
    for (const Platform& p : kPlatforms) totalArea += p.radius * p.radius;
    int placed = 0;
    for (std::size_t i = 0; i < std::size(kPlatforms); ++i) {
        const Platform& p = kPlatforms[i];
        const int n = i + 1 == std::size(kPlatforms)
                          ? characters - placed
                          : static_cast<int>(std::round(characters * p.radius * p.radius / totalArea));
        for (int k = 0; k < n; ++k) {
            const float r = (p.radius - 0.3f) * std::sqrt((k + 0.5f) / static_cast<float>(n));
            const float a = 2.39996f * static_cast<float>(k);
            auto& c = scene.createObject("Character");
            c.setPosition(p.at + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a)));
            c.setEulerAngles({0.0f, static_cast<float>((k * 37) % 360), 0.0f});
            const bool enemy = i % 2 == 1;
            sl::buildBodyModel(c, enemy ? glm::vec4(0.9f, 0.14f, 0.12f, 1) : glm::vec4(0.0f, 0.4f, 1.0f, 1));
        }
        placed += n;
    }
    auto& door = scene.createObject("Door");
    door.setPosition({1.0f, 1.5f, 3.5f});
    door.add<sl::MeshRenderer>(sl::MeshKind::Cube).setColor({0.25f, 0.85f, 0.4f, 0.42f});
    door.setLocalScale({2.4f, 2.4f, 0.04f});
    auto& label = scene.createObject("Label").add<sl::TextLabel>();
    label.setText("x2");
    label.owner().setPosition({1.0f, 1.6f, 3.4f});

    auto& ui = scene.createObject("UIRoot");
    ui.add<sl::Canvas>();
    auto& bar = ui.createChild("Bar");
    auto& rect = bar.add<sl::UIRect>();
    rect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.setSize({920, 180});
    rect.setAnchoredPosition({0, -150});
    auto& image = bar.add<sl::Image>();
    image.setSprite(sl::SpriteKind::RoundedRect);
    image.setSliced(true);
    image.setColor({0.1f, 0.17f, 0.36f, 0.88f});
    bar.add<sl::Text>().setText("Level 07");
}

sl::OffscreenGl& context() {
    static std::unique_ptr<sl::OffscreenGl> gl = [] {
        std::string error;
        auto c = sl::OffscreenGl::create(error);
        if (!c) throw std::runtime_error(error);
        return c;
    }();
    return *gl;
}

void RenderFrame(benchmark::State& state) {
    context();
    sl::Scene scene;
    buildCrowdedLevel(scene, static_cast<int>(state.range(0)));
    scene.frame(1.0 / 60.0);
    sl::Renderer renderer;
    const glm::ivec2 size(540, 960);
    // Shaders finish compiling and buffers reach their size on the first frames.
    for (int i = 0; i < 3; ++i) {
        renderer.render(scene, size);
        renderer.finish();
    }
    for (auto _ : state) {
        scene.frame(1.0 / 60.0);  // the water moves on, the instance data is gathered afresh
        renderer.render(scene, size);
        renderer.finish();
    }
    const sl::RenderStats& s = renderer.stats().scene;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["instances"] = static_cast<double>(s.instances);
    state.counters["fine"] = static_cast<double>(s.perLod[0]);
    state.counters["middle"] = static_cast<double>(s.perLod[1]);
    state.counters["coarse"] = static_cast<double>(s.perLod[2]);
}
BENCHMARK(RenderFrame)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU half alone: gathering the scene into the draw list.
void GatherFrame(benchmark::State& state) {
    sl::Scene scene;
    buildCrowdedLevel(scene, static_cast<int>(state.range(0)));
    scene.frame(1.0 / 60.0);
    sl::RenderList list;
    for (auto _ : state) {
        list.build(scene, {540, 960});
        benchmark::DoNotOptimize(list.stats().instances);
    }
}
BENCHMARK(GatherFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
