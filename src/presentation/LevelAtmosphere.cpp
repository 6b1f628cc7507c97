/*
 * Copies one level's look onto the scene's shared camera, fog and light, overwriting the values
 * they held before.
 */
#include "presentation/LevelAtmosphere.h"

#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/LiveSet.h"

namespace sl {

void LevelAtmosphere::apply() {
    if (Camera* camera = Camera::main(scene())) camera->background = sky;
    // The callbacks can run for several objects; these flags leave all but the first visited fog
    // and light unchanged.
    bool fogSet = false, sunSet = false;
    LiveSet<Fog>::forScene(scene(), [&](Fog& f) {
        if (fogSet) return;
        fogSet = true;
        f.color = fog;
        f.start = fogStart;
        f.end = fogEnd;
    });
    LiveSet<Light>::forScene(scene(), [&](Light& light) {
        if (sunSet) return;
        sunSet = true;
        light.color = sunColor;
        light.intensity = sunIntensity;
        light.skyAmbient = skyAmbient;
        light.groundAmbient = groundAmbient;
    });
}

}  // namespace sl
