/*
 * Assembles the GLSL text of each render pass as a vertex and fragment pair, ready for GlProgram
 * to put a version header on. Shared pieces are joined in front of a stage's own text, so fog and
 * waves are written once and come out the same wherever they are used. Attributes have fixed
 * locations that the vertex buffers must follow, while uniforms are found by name, so renaming one
 * here means changing the code that sets it. The out variables of a vertex stage must match the in
 * variables of its fragment stage in name, type and flatness.
 */
#include "platform/render/gl/GlShaders.h"

namespace sl::shaders {
namespace {

// uFog: start, end, 1 when fog is on. Smooth at both ends, like Fog::amountAt.
const char* kFog = R"(
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform vec3 uEye;
float fogAmount(vec3 world) {
    float t = clamp((length(world - uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    return uFog.z * t * t * (3.0 - 2.0 * t);
}
vec3 applyFog(vec3 color, vec3 world) { return mix(color, uFogColor, fogAmount(world)); }
)";

// The water's big waves; Water::waveOffset computes the same sum on the CPU.
// uWave: height, wave number k, speed, time.
const char* kWaves = R"(
uniform vec4 uWave;
float waveHeight(vec2 p) {
    float k = uWave.y, t = uWave.w * uWave.z * k;
    return uWave.x * (0.6 * sin(k * dot(vec2(0.8, 0.6), p) - t) +
                      0.4 * sin(k * 1.7 * dot(vec2(-0.5, 0.85), p) - 1.3 * t));
}
// The cosine to within 0.001, for shading: a parabola through a period, sharpened once. A few
// multiplies, where the general cosine of software GL reduces the angle and sums a long series.
float shadeCos(float a) {
    float t = fract(a * 0.15915494 + 0.25) - 0.5;
    float s = t * (8.0 - 16.0 * abs(t));
    return -(s + 0.225 * (s * abs(s) - s));
}
vec2 waveSlope(vec2 p) {
    float k = uWave.y, t = uWave.w * uWave.z * k;
    return uWave.x * (0.6 * k * vec2(0.8, 0.6) * shadeCos(k * dot(vec2(0.8, 0.6), p) - t) +
                      0.4 * k * 1.7 * vec2(-0.5, 0.85) * shadeCos(k * 1.7 * dot(vec2(-0.5, 0.85), p) - 1.3 * t));
}
)";

// The fog text goes first because GLSL needs a function declared before its use. It also declares
// uEye, uFog and uFogColor, so a body may use them and must not declare them again. With fog from
// 20 to 60, a point 30 away has t = 0.25 and gets 0.0625 * 2.5, about 0.16 of the fog colour; at
// 40 it gets exactly half.
std::string withFog(const char* body) {
    return std::string(kFog) + body;
}

}  // namespace

// Needs no vertex buffer: vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the whole screen. Its z equals its w, which puts the sky on the far plane. The
// fragment stage carries each pixel back to the near and far planes and takes the direction
// between the two points, so the inverse matrix must belong to the same camera as the rest of the
// frame. The colour is plain horizon up to dir.y = -0.02 and plain zenith from 0.42, with a glow
// around the light added on top.
Source sky() {
    return {R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)",
            R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToLight;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = mix(uHorizon, uZenith, smoothstep(-0.02, 0.42, dir.y));
    c += vec3(1.0, 0.95, 0.8) * 0.25 * pow(max(dot(dir, uToLight), 0.0), 24.0);
    oColor = vec4(c, 1.0);
}
)"};
}

// Draws instanced solids. The three iRow vectors are the top rows of the world matrix, so one dot
// product gives each coordinate and the constant last row is never sent. iNormalScale.xyz corrects
// normals under uneven scale before the same rows turn them: with a scale of 2 along x, a factor
// of 1/4 leaves 2 * 1/4 = 1/2, the inverse scale a normal needs. Only the direction matters, as
// the fragment stage normalises it.
Source mesh() {
    // vSpecular does two jobs. Below zero it switches lighting off, and the instance colour goes
    // out with nothing but fog; at zero the solid is lit but has no highlight. The highlight is h
    // to the 24th power, so h = 0.9 already drops to about 0.08. Ambient light runs from the
    // ground colour for a normal pointing down to the sky colour for one pointing up.
    return {R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iNormalScale;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
// One colour per instance: flat values cost the rasterizer no interpolation.
flat out vec4 vColor;
flat out float vSpecular;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 n = aNormal * iNormalScale.xyz;
    vNormal = vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n));
    vColor = iColor;
    vSpecular = iNormalScale.w;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)",
            withFog(R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in float vSpecular;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 color = vColor.rgb;
    if (vSpecular >= 0.0) {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uEye - vWorld);
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        color = vColor.rgb * (ambient + uLightColor * diffuse);
        // Whole powers by multiplying: a general power is an exponential and a logarithm per
        // pixel, the dearest thing in this shader on software GL.
        float h = max(dot(n, normalize(uToLight + v)), 0.0);
        float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4;
        color += vSpecular * uLightColor * (h8 * h8 * h8);
        // A faint rim keeps small figures readable against the water.
        float rim = 1.0 - max(dot(n, v), 0.0);
        color += 0.12 * (rim * rim * rim) * uSkyAmbient;
    }
    oColor = vec4(applyFog(color, vWorld), vColor.a);
}
)")};
}

// Lays a flat grid around a centre and lifts each vertex by the wave sum. Anything changed in that
// sum must change in Water::waveOffset and in waveSlope as well, or floating things and shading
// drift away from the surface. The normal is (-slope x, 1, -slope z), the upright of a height
// field, with ripples added to the slope but not to the height. Seen from straight above, facing
// is 1 and the colour is all shallow; at a grazing angle it is 35% shallow, then mixed 55% towards
// the sky. The glint is a 40th power, 32 + 8.
Source water() {
    // Both stages need the wave functions, so kWaves is joined in front of each body and the fog
    // in front of that. The joined temporary lives until the whole return expression is done, and
    // withFog copies it, so the c_str() pointer stays valid long enough.
    return {withFog((std::string(kWaves) + R"(
layout(location = 0) in vec2 aGrid;
uniform mat4 uViewProj;
uniform vec4 uPlace;  // centre x, centre z, size, height
out vec3 vWorld;
// Per vertex: the fog changes slowly over a grid cell, and the pixels are many.
out float vFog;
void main() {
    vec2 xz = uPlace.xy + aGrid * uPlace.z;
    vWorld = vec3(xz.x, uPlace.w + waveHeight(xz), xz.y);
    vFog = fogAmount(vWorld);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)")
                        .c_str()),
            withFog((std::string(kWaves) + R"(
in vec3 vWorld;
in float vFog;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uDeep;
uniform vec3 uShallow;
uniform vec3 uSkyColor;
layout(location = 0) out vec4 oColor;
// Short ripples on top of the big waves, in the shading only: they cost no vertices.
vec2 rippleSlope(vec2 p, float t) {
    vec2 s = vec2(0.0);
    vec2 d1 = vec2(0.96, 0.28), d2 = vec2(-0.6, 0.8);
    s += 0.05 * 5.0 * d1 * shadeCos(5.0 * dot(d1, p) - 2.3 * t);
    s += 0.04 * 8.5 * d2 * shadeCos(8.5 * dot(d2, p) - 3.4 * t);
    return s;
}
void main() {
    vec2 g = waveSlope(vWorld.xz) + rippleSlope(vWorld.xz, uWave.w);
    vec3 n = normalize(vec3(-g.x, 1.0, -g.y));
    vec3 v = normalize(uEye - vWorld);
    float facing = max(dot(n, v), 0.0);
    vec3 color = mix(uDeep, uShallow, 0.35 + 0.65 * facing * facing);
    // Whole powers by multiplying: cheaper per pixel than a general power on software GL.
    float away = 1.0 - facing, away2 = away * away;
    color = mix(color, uSkyColor, 0.55 * (away2 * away2));
    // Sun glints, kept soft: sharp ones sparkle like noise on a small screen.
    float glint = max(dot(reflect(-uToLight, n), v), 0.0);
    float glint2 = glint * glint, glint4 = glint2 * glint2, glint8 = glint4 * glint4;
    float glint32 = glint8 * glint8 * glint8 * glint8;
    color += uLightColor * (glint32 * glint8) * 0.3;
    oColor = vec4(mix(color, uFogColor, vFog), 1.0);
}
)")
                        .c_str())};
}

Source shadow() {
    return {withFog(R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPlace;  // position, radius
layout(location = 2) in vec4 iShade;  // opacity
uniform mat4 uViewProj;
out vec2 vCorner;
// The fog over a disc this small is the same across it: worked out once, per disc.
flat out float vOpacity;
void main() {
    vCorner = aCorner;
    vOpacity = iShade.x * (1.0 - fogAmount(iPlace.xyz));
    gl_Position = uViewProj * vec4(iPlace.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iPlace.w, 1.0);
}
)"),
            R"(
in vec2 vCorner;
flat in float vOpacity;
layout(location = 0) out vec4 oColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float a = vOpacity * clamp(1.3 * (1.0 - r2), 0.0, 1.0);
    oColor = vec4(0.03, 0.07, 0.1, a * a);
}
)"};
}

// Builds a quad that faces the camera from its right and up vectors, after turning the corner by
// the spin angle. Corners at -1 and 1 are halved, which makes iPlace.w the full width and not the
// radius. vCorner is passed on unturned, since the round fade depends only on distance from the
// middle: solid to 0.55, gone at 1, with the centre up to 35% brighter. Nearly clear pixels are
// discarded and so write nothing, depth included.
Source sprite() {
    return {R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPlace;  // position, size
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iSpin;   // rotation in radians
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    float c = cos(iSpin.x), s = sin(iSpin.x);
    vec2 q = mat2(c, s, -s, c) * aCorner * 0.5 * iPlace.w;
    vCorner = aCorner;
    vColor = iColor;
    vWorld = iPlace.xyz + uRight * q.x + uUp * q.y;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)",
            withFog(R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 oColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.004) discard;
    vec3 c = vColor.rgb * (1.0 + 0.35 * (1.0 - smoothstep(0.0, 0.5, r)));
    oColor = vec4(applyFog(c, vWorld), a * (1.0 - fogAmount(vWorld)));
}
)")};
}

// Positions arrive already in world space, so there is no per-object matrix and the strip's shape
// is settled before upload. Fog both tints the colour and lowers the alpha, so at full fog the
// ribbon is gone and leaves no fog-coloured streak over what lies behind it.
Source ribbon() {
    return {R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)",
            withFog(R"(
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(applyFog(vColor.rgb, vWorld), vColor.a * (1.0 - fogAmount(vWorld)));
}
)")};
}

// uTransform must take world space to clip space here, because aPos also serves as the world
// position for the fog. Vertex colour and atlas texel are both premultiplied, so their product is
// too, and it needs a blend whose source factor is one.
Source overlay() {
    return {R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uTransform * vec4(aPos, 1.0);
}
)",
            withFog(R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;
void main() {
    // Premultiplied throughout: fading into the fog scales the fog colour by coverage as well.
    vec4 c = vColor * texture(uAtlas, vUv);
    float f = fogAmount(vWorld);
    oColor = vec4(mix(c.rgb, uFogColor * c.a, f), c.a * (1.0 - 0.6 * f));
}
)")};
}

// Keeps the same three attributes at the same locations as overlay(), which lets OverlayPass draw
// with either program from one vertex array. Move a location in one and it must move in the other.
Source screenOverlay() {
    return {R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPos, 1.0);
}
)",
            R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;
void main() {
    // Premultiplied throughout.
    oColor = vColor * texture(uAtlas, vUv);
}
)"};
}

}  // namespace sl::shaders
