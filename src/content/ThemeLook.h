// What each of the six themes looks like: the sky, fog and light the level is seen in, the water
// and its waves, the stones and the finish, the scenery standing around the play area and the
// boss's dress. The crowd's own colour is no part of a theme (it belongs to the player), and the
// foes stay red in every theme; each look is chosen so both read against its water and stones.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"

namespace sl {

// A kind of prop of a theme's scenery: its mesh, its colour and how big it is drawn.
struct PropLook {
    MeshKind mesh = MeshKind::Stone;
    glm::vec4 color{1.0f};
    glm::vec3 size{1.0f};  // the mesh's scale at a prop's size 1
    float lift = 0;        // world units its origin stands above the water's surface
    bool unlit = false;    // glows (lanterns, embers)
};

// What a theme's boss wears on its head and carries.
enum class Headgear { Horns, Crown };
enum class Weapon { Club, Spear, Axe };

struct BossLook {
    glm::vec4 skin{0.55f, 0.2f, 0.6f, 1.0f};
    glm::vec4 trim{0.95f, 0.9f, 0.8f, 1.0f};  // horns or crown
    glm::vec4 weapon{0.45f, 0.3f, 0.18f, 1.0f};
    Headgear headgear = Headgear::Horns;
    Weapon weaponKind = Weapon::Club;
};

struct ThemeLook {
    // The sky at the top of the view, and the fog the level melts into towards the horizon.
    glm::vec4 sky;
    glm::vec4 fog;
    float fogStart = 18;
    float fogEnd = 75;
    // The sun and the light that fills the shadowed sides.
    glm::vec3 sunColor;
    float sunIntensity = 1;
    glm::vec3 skyAmbient;
    glm::vec3 groundAmbient;
    // The water and its waves (height, crest to crest, speed; world units and seconds).
    glm::vec4 deepWater;
    glm::vec4 shallowWater;
    float waveHeight = 0.08f;
    float waveLength = 4;
    float waveSpeed = 1.2f;
    // The stones and the finish: colour, shine and the shape the stones are drawn with.
    glm::vec4 stone;
    glm::vec4 finish;
    float stoneShine = 0.1f;
    MeshKind stoneMesh = MeshKind::Stone;
    // The lifts' and swings' colour: a warning that stands out from the water and the stones.
    glm::vec4 hazard{0.95f, 0.55f, 0.1f, 1.0f};
    // Up to two kinds of scenery props.
    PropLook props[2];
    BossLook boss;
};

// The look of a theme named in themes::kThemeNames; the first theme's look for any other name.
const ThemeLook& themeLook(std::string_view theme);

}  // namespace sl
