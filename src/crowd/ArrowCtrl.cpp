/*
 * Turns pointer movement into movement of the arc's end on the ground, then lays the arc out
 * again, with or without input.
 */
#include "crowd/ArrowCtrl.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"

void ArrowCtrl::SetPositions(const glm::vec3& end0) {
    if (end) end->setPosition(end0);
    UpdateSegments();
}

void ArrowCtrl::onFrame() {
    if (const auto* input = scene().findService<sl::Input>(); input && end) {
        const glm::vec3 p(input->pointerPosition(), 0.0f);
        if (input->pointerPressed()) MouseStartPos = p;
        if (input->pointerHeld() && p != MouseStartPos) {
            end->setPosition(end->position() + glm::vec3((p.x - MouseStartPos.x) * mouseSpeed, 0,
                                                         (p.y - MouseStartPos.y) * mouseSpeed));
            // Moving the start along makes the next frame add only new movement: 100 pixels at
            // 0.01 is one unit.
            MouseStartPos = p;
        }
    }
    UpdateSegments();
}
