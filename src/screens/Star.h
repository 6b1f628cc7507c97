// A row of star images, each with its own particle effect: dim from the first frame, and able to
// light a number of stars one after another.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"

namespace sl {

class Star : public Component {
  public:
    static constexpr glm::vec4 Dim{0.8f, 0.8f, 0.8f, 0.5f};
    static constexpr glm::vec4 Lit{1.0f, 1.0f, 1.0f, 1.0f};

    std::vector<Ref<Image>> stars;
    // starParts[i] belongs to stars[i]; empty when that star has no effect.
    std::vector<Ref<ParticleEffect>> starParts;

    void init();
    void showStar(int count);
    Routine showStarRoutine(int count);

  protected:
    void onCreate() override;
    void onFirstFrame() override;
};

}  // namespace sl
