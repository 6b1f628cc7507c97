// Colours its object's trail from a start colour at the head to an end colour at the tail, fading
// to transparent along the way whatever the colours' own alpha.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/TrailRenderer.h"

namespace sl {

class TrailColors : public Component {
  public:
    // Taken on creation.
    Ref<TrailRenderer> tr;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    // Store the colour and colour the trail again.
    void setStartColor(const glm::vec4& value);
    void setEndColor(const glm::vec4& value);
    void updateColor();

  protected:
    void onCreate() override;
};

}  // namespace sl
