// Layout of the screen UI as a whole: fitting every canvas to the screen and bringing every
// rectangle in line with its parent, plus where an element ends up on screen.
#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/Box2.h"

namespace sl {

class Canvas;
class Scene;
class SceneObject;

// Every active canvas, in draw order (sort order, then hierarchy order).
std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene);
// Fits every active canvas to the screen (pixels) and syncs every active rectangle below it,
// parents first. Cheap, and harmless to repeat: the UI service runs it at the start of every frame
// and the draw list runs it again.
void layoutUI(Scene& scene, glm::vec2 screenSize);
// Visits the canvas object and everything below it that is active and not waiting for destruction,
// in hierarchy order (the order things are drawn in). A nested canvas is left to its own visit.
void forEachInCanvas(const Canvas& canvas, const std::function<void(SceneObject&)>& visit);

// The rectangle of the object's UI rectangle (an empty box at its origin when it has none).
Box2 elementBox(const SceneObject& object);
// The corners of a box in the object's own units, on screen (pixels, origin bottom left): bottom
// left, bottom right, top right, top left of the box. The object's rotation and scale apply.
std::array<glm::vec2, 4> screenCorners(const SceneObject& object, const Box2& box);
// The screen box around the element's corners, and its centre. Meaningful after a layout.
Box2 screenBox(const SceneObject& object);
glm::vec2 screenCenter(const SceneObject& object);

}  // namespace sl
