// A whole game on the shipped levels at one screen size, played by a script to a fixed moment and
// rendered offscreen, with the screen places of what the player sees: UI rectangles, the glyphs of
// texts and world labels, and projected world points. Pictures are written next to the test
// program, so a failing check can be looked at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "levels/LevelCheck.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Png.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/Box2.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UIService.h"

namespace pictures {

// One GL context for the whole program: making one costs more than a frame.
inline sl::OffscreenGl& context() {
    static std::unique_ptr<sl::OffscreenGl> gl = [] {
        std::string error;
        auto c = sl::OffscreenGl::create(error);
        if (!c) throw std::runtime_error(error);
        return c;
    }();
    return *gl;
}

inline bool overlap(const sl::Box2& a, const sl::Box2& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline sl::Box2 grow(sl::Box2 box, const glm::vec2& p) {
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
    return box;
}

inline std::string describe(const sl::Box2& b) {
    return "[" + std::to_string(static_cast<int>(b.min.x)) + "," + std::to_string(static_cast<int>(b.min.y)) +
           " .. " + std::to_string(static_cast<int>(b.max.x)) + "," +
           std::to_string(static_cast<int>(b.max.y)) + "]";
}

struct Game {
    sl::GameRun run;
    glm::ivec2 size;

    Game(int width, int height, std::shared_ptr<sl::Prefs> prefs = nullptr)
        : run(settings(width, height, std::move(prefs))), size(width, height) {}
    explicit Game(const sl::GameRunSettings& s) : run(s), size(s.width, s.height) {}
    // A level of its own instead of the shipped ones.
    Game(int width, int height, const sl::LevelDefinition& level, std::shared_ptr<sl::Prefs> prefs)
        : run(settings(width, height, std::move(prefs), &level)), size(width, height) {}

    static sl::GameRunSettings settings(int width, int height, std::shared_ptr<sl::Prefs> prefs,
                                        const sl::LevelDefinition* level = nullptr) {
        sl::GameRunSettings s;
        s.width = width;
        s.height = height;
        s.prefs = prefs ? std::move(prefs) : std::make_shared<sl::Prefs>();
        if (level)
            s.levels.push_back(sl::buildLevelTemplate(*level));
        else
            for (const sl::LevelDefinition& def : sl::loadLevels(STONELEAP_LEVELS_DIR))
                s.levels.push_back(sl::buildLevelTemplate(def));
        return s;
    }
    static std::shared_ptr<sl::Prefs> atLevel(int level) {
        auto prefs = std::make_shared<sl::Prefs>();
        prefs->setInt("LevelNum", level);
        return prefs;
    }

    sl::Scene& scene() { return run.scene(); }
    double time() { return scene().clock().time(); }
    void play(const std::string& script) {
        run.playScript(sl::parseScript(script, "picture.txt"), "picture.txt");
    }
    void until(double seconds) { run.runUntil(seconds); }
    // Frames until the condition holds; false if `seconds` of game time pass first.
    template <class Condition>
    bool until(double seconds, Condition condition) {
        while (time() < seconds) {
            if (condition()) return true;
            run.frame();
        }
        return condition();
    }

    sl::SceneObject& object(const std::string& name) {
        sl::SceneObject* o = scene().findObject(name);
        if (!o) throw std::runtime_error("no scene object " + name);
        return *o;
    }

    sl::Picture render(const std::string& name = "") {
        context().makeCurrent();
        if (auto* screen = scene().findService<sl::Screen>()) screen->setSize(size);
        if (auto* ui = scene().findService<sl::UIService>()) ui->setScreenSize(size);
        sl::Renderer renderer;
        renderer.render(scene(), size);
        sl::Picture picture = renderer.readPixels();
        if (!name.empty())
            sl::writePng(picture, std::string(STONELEAP_PICTURE_OUT) + "/" + name + "-" +
                                      std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
        return picture;
    }

    const sl::Camera& camera() { return *sl::Camera::main(scene()); }
    // Screen pixels, origin bottom left; z is the depth in front of the camera.
    glm::vec3 project(const glm::vec3& world) { return camera().worldToScreenPoint(world); }

    // A UI element's rectangle on the screen, in pixels from the bottom left.
    static sl::Box2 screenBox(const sl::SceneObject& o) {
        const auto* rect = o.find<sl::UIRect>();
        const sl::Box2 local = rect ? rect->localBox() : sl::Box2{};
        sl::Box2 out{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (glm::vec2 corner :
             {local.min, local.max, glm::vec2(local.min.x, local.max.y), glm::vec2(local.max.x, local.min.y)})
            out = grow(out, glm::vec2(o.transformPoint(glm::vec3(corner, 0.0f))));
        return out;
    }
    // Where the glyphs of a UI text land on the screen (empty box for an empty text).
    static sl::Box2 inkBox(const sl::SceneObject& o) {
        const auto* text = o.find<sl::TextElement>();
        const auto* rect = o.find<sl::UIRect>();
        if (!text || !rect || text->text().empty()) return {};
        const sl::TextLayout layout =
            sl::layoutText(sl::UIResources::shared().font(), *text, rect->localBox());
        sl::Box2 out{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (glm::vec2 corner : {layout.bounds.min, layout.bounds.max})
            out = grow(out, glm::vec2(o.transformPoint(glm::vec3(corner, 0.0f))));
        return out;
    }
    // Where a camera-facing world label lands on the screen.
    sl::Box2 labelBox(const sl::SceneObject& o) {
        const auto* label = o.find<sl::TextLabel>();
        if (!label || label->text().empty()) return {};
        const sl::Box2 b = label->layout().bounds;
        const sl::SceneObject& cam = camera().owner();
        const glm::vec3 scale = o.lossyScale();
        sl::Box2 out{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (glm::vec2 corner : {b.min, b.max, glm::vec2(b.min.x, b.max.y), glm::vec2(b.max.x, b.min.y)}) {
            const glm::vec3 world =
                o.position() + cam.right() * corner.x * scale.x + cam.up() * corner.y * scale.y;
            out = grow(out, glm::vec2(project(world)));
        }
        return out;
    }
};

// Colour of a pixel, 0..1, counted from the bottom left.
inline glm::vec3 rgb(const sl::Picture& p, int x, int y) {
    return glm::vec3(p.atFromBottom(x, y)) / 255.0f;
}

// Pixels of a region (from the bottom left) where two pictures of one moment differ clearly.
inline int changedPixels(const sl::Picture& a, const sl::Picture& b, sl::Box2 region) {
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(region.min.x)),
              y0 = std::max(0, static_cast<int>(region.min.y));
    const int x1 = std::min(a.width, static_cast<int>(region.max.x)),
              y1 = std::min(a.height, static_cast<int>(region.max.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (glm::length(rgb(a, x, y) - rgb(b, x, y)) > 0.12f) ++n;
    return n;
}

}  // namespace pictures
