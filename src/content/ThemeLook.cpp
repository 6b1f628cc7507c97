/*
 * Fills in one ThemeLook per theme and hands it out by name. Each builder starts from the struct's
 * defaults and sets what its theme changes, so a field that a builder leaves out keeps the
 * header's value. themeLook runs the builders once, keeps their results in a static table and
 * picks an entry by the index themes::themeIndex gives for the name. The table's order therefore
 * has to match the name list in the rules.
 */
#include "content/ThemeLook.h"

#include <array>

#include "rules/Themes.h"

namespace sl {

namespace {

// Also the fallback: it stands first in the table, so an unknown theme name gets this look. Fog
// distances, sun strength, waves, stone shine, stone mesh and hazard colour all stay at the
// header's defaults.
ThemeLook lagoon() {
    // The header gives no default for sky, fog, sun colour, the two ambients, the two water
    // colours, stone and finish. A new builder must set all nine, since glm normally leaves such
    // vectors uninitialised.
    ThemeLook l;
    l.sky = {0.42f, 0.68f, 0.90f, 1.0f};
    l.fog = {0.80f, 0.89f, 0.95f, 1.0f};
    l.sunColor = {1.0f, 0.97f, 0.9f};
    l.skyAmbient = {0.55f, 0.62f, 0.72f};
    l.groundAmbient = {0.3f, 0.36f, 0.38f};
    l.deepWater = {0.05f, 0.42f, 0.55f, 1.0f};
    l.shallowWater = {0.22f, 0.72f, 0.74f, 1.0f};
    l.stone = {0.55f, 0.5f, 0.45f, 1.0f};
    l.finish = {0.62f, 0.56f, 0.48f, 1.0f};
    // Scenery is round or pointed, never flat-topped: nothing in the water may look like a stone.
    l.props[0] = {MeshKind::Sphere, {0.42f, 0.42f, 0.44f, 1.0f}, {1.5f, 1.1f, 1.3f}, 0.1f, false};
    // The values follow PropLook's field order: mesh, colour, scale, lift above the water, unlit.
    l.props[1] = {MeshKind::Cone, {0.22f, 0.55f, 0.3f, 1.0f}, {0.45f, 1.6f, 0.45f}, 0.6f, false};
    // In BossLook's order: skin, trim, weapon colour, headgear, weapon kind. The values equal that
    // struct's defaults but are written out, so changing the defaults does not change this boss.
    l.boss = {{0.55f, 0.2f, 0.6f, 1.0f},
              {0.95f, 0.9f, 0.8f, 1.0f},
              {0.45f, 0.3f, 0.18f, 1.0f},
              Headgear::Horns,
              Weapon::Club};
    return l;
}

// Still, green-brown water under a hazy green sky; reeds and lily pads.
ThemeLook marsh() {
    ThemeLook l;
    l.sky = {0.50f, 0.62f, 0.50f, 1.0f};
    l.fog = {0.74f, 0.79f, 0.66f, 1.0f};
    // Nearer than the default 18 to 75, so the haze closes in sooner.
    l.fogStart = 16;
    l.fogEnd = 68;
    l.sunColor = {1.0f, 0.95f, 0.8f};
    l.sunIntensity = 0.95f;
    l.skyAmbient = {0.55f, 0.6f, 0.5f};
    l.groundAmbient = {0.3f, 0.34f, 0.24f};
    l.deepWater = {0.08f, 0.17f, 0.08f, 1.0f};
    l.shallowWater = {0.22f, 0.32f, 0.14f, 1.0f};
    // Half the default height and speed, for still water: a crest passes about every 3 / 0.6 = 5
    // seconds, against 4 / 1.2 = 3.3 by default.
    l.waveHeight = 0.04f;
    l.waveLength = 3;
    l.waveSpeed = 0.6f;
    l.stone = {0.6f, 0.5f, 0.34f, 1.0f};
    l.finish = {0.64f, 0.55f, 0.38f, 1.0f};
    // A scale of 0.08 across and 1.8 up turns the cylinder into a reed's stalk.
    l.props[0] = {MeshKind::Cylinder, {0.55f, 0.52f, 0.25f, 1.0f}, {0.08f, 1.8f, 0.08f}, 0.9f, false};
    l.props[1] = {MeshKind::Cylinder, {0.3f, 0.62f, 0.22f, 1.0f}, {0.9f, 0.04f, 0.9f}, 0.32f, false};
    l.boss = {{0.3f, 0.5f, 0.25f, 1.0f},
              {0.85f, 0.8f, 0.55f, 1.0f},
              {0.4f, 0.32f, 0.2f, 1.0f},
              Headgear::Horns,
              Weapon::Spear};
    return l;
}

// Cold clear light, pale blue water, ice for stones; floes and bergs around.
ThemeLook glacier() {
    ThemeLook l;
    l.sky = {0.55f, 0.75f, 0.95f, 1.0f};
    l.fog = {0.9f, 0.95f, 1.0f, 1.0f};
    l.sunColor = {0.95f, 0.98f, 1.0f};
    l.skyAmbient = {0.6f, 0.68f, 0.8f};
    l.groundAmbient = {0.35f, 0.42f, 0.5f};
    l.deepWater = {0.05f, 0.2f, 0.4f, 1.0f};
    l.shallowWater = {0.28f, 0.5f, 0.7f, 1.0f};
    l.waveHeight = 0.05f;
    l.waveLength = 5;
    l.waveSpeed = 0.8f;
    l.stone = {0.6f, 0.72f, 0.84f, 1.0f};
    l.finish = {0.56f, 0.68f, 0.8f, 1.0f};
    // Ice shines more than the default 0.1.
    l.stoneShine = 0.25f;
    l.stoneMesh = MeshKind::Cylinder;
    // With no lift the flattened sphere's origin lies right at the water's surface, so the floe
    // sits in the water rather than on it.
    l.props[0] = {MeshKind::Sphere, {0.92f, 0.96f, 1.0f, 1.0f}, {1.4f, 0.35f, 1.0f}, 0.0f, false};
    l.props[1] = {MeshKind::Cone, {0.82f, 0.9f, 0.98f, 1.0f}, {1.6f, 2.6f, 1.6f}, 1.3f, false};
    l.boss = {{0.3f, 0.55f, 0.85f, 1.0f},
              {0.9f, 0.95f, 1.0f, 1.0f},
              {0.75f, 0.85f, 0.95f, 1.0f},
              Headgear::Horns,
              Weapon::Spear};
    return l;
}

// An oasis under a hot, pale sky: green water, sandstone pillars, rocks and cacti.
ThemeLook desert() {
    ThemeLook l;
    l.sky = {0.86f, 0.7f, 0.45f, 1.0f};
    l.fog = {0.96f, 0.88f, 0.72f, 1.0f};
    l.sunColor = {1.0f, 0.93f, 0.78f};
    // The one theme whose sun is stronger than the default 1.
    l.sunIntensity = 1.05f;
    l.skyAmbient = {0.66f, 0.6f, 0.5f};
    l.groundAmbient = {0.42f, 0.36f, 0.26f};
    l.deepWater = {0.06f, 0.4f, 0.36f, 1.0f};
    l.shallowWater = {0.38f, 0.7f, 0.52f, 1.0f};
    // Just the height is lowered; wave length and speed keep their defaults of 4 and 1.2.
    l.waveHeight = 0.06f;
    l.stone = {0.74f, 0.54f, 0.34f, 1.0f};
    l.finish = {0.8f, 0.62f, 0.42f, 1.0f};
    l.stoneMesh = MeshKind::Cylinder;
    l.props[0] = {MeshKind::Sphere, {0.78f, 0.58f, 0.36f, 1.0f}, {2.0f, 1.0f, 1.6f}, 0.1f, false};
    l.props[1] = {MeshKind::Capsule, {0.3f, 0.55f, 0.3f, 1.0f}, {0.45f, 0.8f, 0.45f}, 0.8f, false};
    l.boss = {{0.78f, 0.5f, 0.2f, 1.0f},
              {0.95f, 0.8f, 0.2f, 1.0f},
              {0.7f, 0.7f, 0.72f, 1.0f},
              Headgear::Crown,
              Weapon::Axe};
    return l;
}

// A red sky over slow, glowing lava; basalt stones and spires, embers.
ThemeLook volcano() {
    ThemeLook l;
    l.sky = {0.36f, 0.16f, 0.14f, 1.0f};
    l.fog = {0.55f, 0.33f, 0.26f, 1.0f};
    l.fogStart = 16;
    l.fogEnd = 70;
    l.sunColor = {1.0f, 0.75f, 0.55f};
    l.skyAmbient = {0.55f, 0.42f, 0.4f};
    // Strongest in red, so that undersides look lit by the lava.
    l.groundAmbient = {0.5f, 0.25f, 0.12f};
    l.deepWater = {0.3f, 0.05f, 0.02f, 1.0f};
    l.shallowWater = {0.7f, 0.22f, 0.04f, 1.0f};
    // The highest, longest and slowest waves of the six themes: 6 / 0.4 gives about 15 seconds
    // from crest to crest, which makes the surface look thick.
    l.waveHeight = 0.1f;
    l.waveLength = 6;
    l.waveSpeed = 0.4f;
    l.stone = {0.3f, 0.28f, 0.28f, 1.0f};
    l.finish = {0.38f, 0.33f, 0.3f, 1.0f};
    // Yellow, not orange, hazards: orange ones would melt into the lava.
    l.hazard = {1.0f, 0.85f, 0.25f, 1.0f};
    l.props[0] = {MeshKind::Cone, {0.2f, 0.18f, 0.18f, 1.0f}, {1.8f, 3.2f, 1.8f}, 1.5f, false};
    // Unlit, so the embers glow in their own colour instead of taking the dim red light.
    l.props[1] = {MeshKind::Sphere, {1.0f, 0.6f, 0.15f, 1.0f}, {0.3f, 0.3f, 0.3f}, 0.15f, true};
    l.boss = {{0.5f, 0.12f, 0.1f, 1.0f},
              {0.15f, 0.12f, 0.12f, 1.0f},
              {0.25f, 0.22f, 0.22f, 1.0f},
              Headgear::Horns,
              Weapon::Axe};
    return l;
}

// Moonlit: a dark blue sky and water, pale stones, floating lanterns; the fill light stays high
// so the crowd and its foes read as well as by day.
ThemeLook night() {
    ThemeLook l;
    l.sky = {0.05f, 0.07f, 0.2f, 1.0f};
    l.fog = {0.14f, 0.17f, 0.32f, 1.0f};
    l.fogStart = 16;
    l.fogEnd = 66;
    l.sunColor = {0.75f, 0.8f, 1.0f};
    // The weakest sun of the six; the ambient colours below carry much of the light.
    l.sunIntensity = 0.8f;
    l.skyAmbient = {0.5f, 0.55f, 0.75f};
    l.groundAmbient = {0.25f, 0.28f, 0.4f};
    l.deepWater = {0.02f, 0.06f, 0.16f, 1.0f};
    l.shallowWater = {0.1f, 0.2f, 0.36f, 1.0f};
    l.waveHeight = 0.06f;
    l.waveSpeed = 0.9f;
    l.stone = {0.56f, 0.57f, 0.6f, 1.0f};
    l.finish = {0.6f, 0.6f, 0.63f, 1.0f};
    l.stoneShine = 0.3f;
    // The lanterns are unlit and keep their warm colour in the dark, while the rocks in the second
    // slot are shaded like the stones.
    l.props[0] = {MeshKind::Sphere, {1.0f, 0.82f, 0.4f, 1.0f}, {0.45f, 0.55f, 0.45f}, 0.45f, true};
    l.props[1] = {MeshKind::Sphere, {0.26f, 0.28f, 0.36f, 1.0f}, {1.5f, 1.0f, 1.3f}, 0.1f, false};
    l.boss = {{0.2f, 0.15f, 0.35f, 1.0f},
              {0.95f, 0.8f, 0.25f, 1.0f},
              {0.8f, 0.82f, 0.9f, 1.0f},
              Headgear::Crown,
              Weapon::Spear};
    return l;
}

}  // namespace

// The looks are built on the first call and live until the program ends, so a caller may keep the
// reference. The array takes its size from the name list: a name added there without a builder
// here still compiles, but its entry holds no colours of its own. Add both together, at the same
// position.
const ThemeLook& themeLook(std::string_view theme) {
    // In the order of themes::kThemeNames.
    static const std::array<ThemeLook, themes::kThemeNames.size()> looks = {lagoon(), marsh(),   glacier(),
                                                                            desert(), volcano(), night()};
    // An unknown name yields no index and falls back to 0, the lagoon.
    return looks[themes::themeIndex(theme).value_or(0)];
}

}  // namespace sl
