/*
 * Draws the sprites from formulas on the CPU into one grid of cells and records where each lies.
 * The constructor walks the kinds in enum order and asks spriteColour for the colour at each pixel
 * centre of a cell. spriteColour takes signed distances from the shape helpers, joins them with
 * min (union) and max (intersection, or a cut when one is negated), and Paint turns them into
 * coverage and stacks the layers. A kind's number indexes its name, its cell and its info alike,
 * so those orders must agree.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sl {
namespace {

// Indexed by the enum's value, so an entry must stand at the same position as its kind.
constexpr std::array<std::string_view, kSpriteKindCount> kNames = {
    "White",       "RoundedRect",  "Circle",       "Coin", "Gear",  "SoundOn", "SoundOff",
    "VibrationOn", "VibrationOff", "PointingHand", "Star", "Arrow", "Rainbow", "Pause",
};

constexpr float kPi = 3.14159265358979f;
constexpr int kColumns = 4;
// Each cell carries its own gutter on both sides, so neighbouring sprites lie two gutters apart.
constexpr int kPitch = SpriteAtlas::kCellSize + 2 * SpriteAtlas::kGutter;
// Shared by the drawn shape and its slice border, which must change together.
constexpr float kRoundedRectRadius = 40.0f;

// Shapes are signed distances in sprite pixels (negative inside), measured from the sprite's centre
// with y up; an edge pixel is covered by as much of it as lies inside, which anti-aliases edges.
float circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

float roundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    // The box is shrunk by r and the distance then reduced by r, so `half` includes the rounding
    // and r must not exceed either half extent. With half 63 and r 40, the point (63, 0) gives q =
    // (40, -23) and a distance of 40 - 40 = 0, on the edge.
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the segment, clamped so the ends become round caps. a
    // and b must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Distance to the nearest edge, negative inside (even-odd rule).
template <std::size_t N>
float polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
    float nearest = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const glm::vec2 edge = v[j] - v[i], w = p - v[i];
        const float t = std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(w - edge * t));
        // A corner level with p counts as not above it, so a crossing there is not counted twice.
        // A horizontal edge fails this test, which keeps the division below from dividing by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// A ring of radius r and this thickness, cut to the directions within `halfAngle` of +x.
float arc(glm::vec2 p, glm::vec2 c, float r, float thickness, float halfAngle) {
    const glm::vec2 q = p - c;
    const float ring = std::abs(glm::length(q) - r) - thickness * 0.5f;
    // The angle past the end of the arc, negative within it. Beyond a quarter turn the nearest
    // point of the cut is the centre itself, so the cap holds the sine at 1 instead of letting the
    // distance shrink again.
    const float off = std::min(std::abs(std::atan2(q.y, q.x)) - halfAngle, kPi * 0.5f);
    return std::max(ring, glm::length(q) * std::sin(off));
}

glm::vec2 rotate(glm::vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Corners alternate between the radii, starting with an outer one at the top, so N must be even:
// 10 gives five tips.
template <std::size_t N>
std::array<glm::vec2, N> starPoints(float outer, float inner) {
    std::array<glm::vec2, N> v{};
    for (std::size_t i = 0; i < N; ++i) {
        const float a = kPi * 0.5f + static_cast<float>(i) * 2.0f * kPi / static_cast<float>(N);
        const float r = i % 2 == 0 ? outer : inner;
        v[i] = {r * std::cos(a), r * std::sin(a)};
    }
    return v;
}

// Premultiplied colour, built up layer over layer.
struct Paint {
    glm::vec4 out{0.0f};
    void layer(float distance, glm::vec3 rgb, float alpha = 1.0f) {
        // A distance of 0 covers half the pixel, -0.5 or less all of it, 0.5 or more none. The new
        // layer goes over the earlier ones, so layers are added from the bottom up.
        const float a = std::clamp(0.5f - distance, 0.0f, 1.0f) * alpha;
        out = glm::vec4(rgb * a, a) + out * (1.0f - a);
    }
};

constexpr glm::vec3 kWhite(1.0f);

float speaker(glm::vec2 p, float dx) {
    static const std::array<glm::vec2, 4> cone = {glm::vec2(-26, -14), glm::vec2(-4, -34), glm::vec2(-4, 34),
                                                  glm::vec2(-26, 14)};
    const glm::vec2 q = p - glm::vec2(dx, 0);
    return std::min(roundedBox(q, {-34, 0}, {10, 14}, 2), polygon(q, cone));
}

float phone(glm::vec2 p) {
    // Taking the absolute distance turns the solid box into a band 3.5 pixels to either side of
    // its edge.
    const float outline = std::abs(roundedBox(p, {0, 0}, {20, 36}, 8)) - 3.5f;
    return std::min(outline, capsule(p, {-4, -27}, {4, -27}, 2.5f));
}

}  // namespace

// Returns premultiplied colour for a point measured from the sprite's centre; whatever no layer
// covers stays fully transparent.
glm::vec4 spriteColour(SpriteKind kind, glm::vec2 p) {
    Paint paint;
    switch (kind) {
        case SpriteKind::White:
            return glm::vec4(1.0f);
        case SpriteKind::RoundedRect:
            paint.layer(roundedBox(p, {0, 0}, {63, 63}, kRoundedRectRadius), kWhite);
            break;
        case SpriteKind::Circle:
            paint.layer(circle(p, {0, 0}, 61.5f), kWhite);
            break;
        case SpriteKind::Coin: {
            static const auto star = starPoints<10>(24, 10);
            paint.layer(circle(p, {0, 0}, 62), {0.78f, 0.50f, 0.08f});
            paint.layer(circle(p, {0, 0}, 54), {1.00f, 0.80f, 0.22f});
            paint.layer(std::abs(glm::length(p) - 44) - 2.5f, {0.86f, 0.60f, 0.12f});
            paint.layer(polygon(p, star), {0.86f, 0.60f, 0.12f});
            break;
        }
        case SpriteKind::Gear: {
            // Turning the point back by k eighths of a turn has the effect of turning the tooth
            // forward. Teeth start 34 pixels out, inside the disc of radius 38, so they join it
            // without a gap; the hole is cut last, from the whole union.
            float d = circle(p, {0, 0}, 38);
            for (int k = 0; k < 8; ++k)
                d = std::min(d, roundedBox(rotate(p, -static_cast<float>(k) * kPi / 4), {46, 0}, {12, 9}, 3));
            paint.layer(std::max(d, -circle(p, {0, 0}, 15)), kWhite);
            break;
        }
        case SpriteKind::SoundOn: {
            // Both waves are centred on the wide end of the speaker's cone and open about 50
            // degrees to either side.
            const float waves = std::min(arc(p, {-4, 0}, 22, 8, 0.87f), arc(p, {-4, 0}, 40, 8, 0.87f));
            paint.layer(std::min(speaker(p, 0), waves), kWhite);
            break;
        }
        case SpriteKind::SoundOff: {
            const float cross =
                std::min(capsule(p, {16, -14}, {44, 14}, 4.5f), capsule(p, {16, 14}, {44, -14}, 4.5f));
            paint.layer(std::min(speaker(p, -4), cross), kWhite);
            break;
        }
        case SpriteKind::VibrationOn: {
            float d = phone(p);
            for (float side : {-1.0f, 1.0f}) {
                d = std::min(d, capsule(p, {side * 34, -14}, {side * 34, 14}, 3.5f));
                d = std::min(d, capsule(p, {side * 48, -9}, {side * 48, 9}, 3.5f));
            }
            paint.layer(d, kWhite);
            break;
        }
        case SpriteKind::VibrationOff: {
            const float slash = capsule(p, {-46, -46}, {46, 46}, 5);
            // The phone is first cut by a slash 4 pixels wider on each side, then the slash itself
            // is added, which leaves a clear gap around it. Cutting after the union would remove
            // the slash too.
            paint.layer(std::min(std::max(phone(p), -(slash - 4)), slash), kWhite);
            break;
        }
        case SpriteKind::PointingHand: {
            float hand = capsule(p, {-4, 6}, {-4, 50}, 10);
            hand = std::min(hand, roundedBox(p, {6, -20}, {24, 24}, 12));
            hand = std::min(hand, capsule(p, {-20, -12}, {-34, 6}, 8.5f));
            hand = std::min(hand, roundedBox(p, {6, -52}, {20, 7}, 3));
            // The same shape grown by 4 pixels makes the dark outline, so it must go beneath the
            // white. It also shows in the one-pixel gap between the palm, which ends at y = -44,
            // and the cuff, which starts at -45.
            paint.layer(hand - 4, {0.15f, 0.15f, 0.20f});
            paint.layer(hand, kWhite);
            break;
        }
        case SpriteKind::Star: {
            static const auto star = starPoints<10>(60, 24);
            paint.layer(polygon(p, star), kWhite);
            break;
        }
        case SpriteKind::Arrow: {
            static const std::array<glm::vec2, 7> arrow = {
                glm::vec2(-56, -14), glm::vec2(8, -14), glm::vec2(8, -36), glm::vec2(58, 0),
                glm::vec2(8, 36),    glm::vec2(8, 14),  glm::vec2(-56, 14)};
            paint.layer(polygon(p, arrow), kWhite);
            break;
        }
        case SpriteKind::Rainbow: {
            // Bands are picked by radius and only the outline is smoothed, so no seam shows
            // between neighbouring bands.
            static const glm::vec3 bands[] = {{0.56f, 0.30f, 0.90f}, {0.20f, 0.45f, 0.95f},
                                              {0.25f, 0.80f, 0.35f}, {1.00f, 0.88f, 0.20f},
                                              {1.00f, 0.55f, 0.15f}, {0.93f, 0.22f, 0.22f}};
            const glm::vec2 q = p - glm::vec2(0, -36);
            const float r = glm::length(q), inner = 30, outer = 62;
            // Each band is 32 / 6, about 5.3 pixels, wide: r = 41 gives 11 / 5.3, so band 2. The
            // clamp keeps the index valid for points inside the inner or beyond the outer radius,
            // including smoothed edge pixels.
            const int band = std::clamp(static_cast<int>((r - inner) / ((outer - inner) / 6)), 0, 5);
            paint.layer(std::max({r - outer, inner - r, -q.y}), bands[band]);
            break;
        }
        case SpriteKind::Pause:
            paint.layer(std::min(roundedBox(p, {-20, 0}, {12, 40}, 5), roundedBox(p, {20, 0}, {12, 40}, 5)),
                        kWhite);
            break;
    }
    return paint.out;
}

namespace {

std::uint8_t toByte(float v) {
    // Clamped before the cast, since a value outside 0..255 would wrap around; rounded to nearest,
    // so 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string_view spriteName(SpriteKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

// The match is exact, including case; an unknown name gives no value.
std::optional<SpriteKind> spriteFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SpriteKind>(i);
    return std::nullopt;
}

SpriteAtlas::SpriteAtlas() {
    // Rounded up, so a partly filled last row still gets its space: 14 kinds in 4 columns take 17
    // / 4 = 4 rows.
    constexpr int rows = (static_cast<int>(kSpriteKindCount) + kColumns - 1) / kColumns;
    image_.width = kColumns * kPitch;
    image_.height = rows * kPitch;
    // Starting from zero leaves the gutters and unused cells transparent, as the loop below writes
    // only inside cells.
    image_.pixels.assign(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4,
                         0);
    image_.version = AtlasImage::nextVersion();
    const glm::vec2 atlasSize(image_.width, image_.height);

    for (std::size_t k = 0; k < kSpriteKindCount; ++k) {
        const auto kind = static_cast<SpriteKind>(k);
        // Kind 6, for example, goes to column 2 of row 1, counted from the bottom; the gutter is
        // then skipped.
        const int ox = static_cast<int>(k) % kColumns * kPitch + kGutter;
        const int oy = static_cast<int>(k) / kColumns * kPitch + kGutter;
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x) {
                // Samples at the pixel's centre, relative to the cell's centre. Rows are stored
                // bottom up, so y needs no flip.
                const glm::vec2 p(static_cast<float>(x) + 0.5f - kCellSize / 2.0f,
                                  static_cast<float>(y) + 0.5f - kCellSize / 2.0f);
                const glm::vec4 c = spriteColour(kind, p);
                std::uint8_t* out =
                    image_.pixels.data() + (static_cast<std::size_t>(oy + y) * image_.width + ox + x) * 4;
                for (int i = 0; i < 4; ++i) out[i] = toByte(c[i]);
            }

        SpriteInfo& info = info_[k];
        const glm::vec2 origin(ox, oy);
        info.pixelSize = glm::vec2(kCellSize);
        info.uvMin = origin / atlasSize;
        info.uvMax = (origin + glm::vec2(kCellSize)) / atlasSize;
        if (kind == SpriteKind::White) {
            // Sampled well inside, so a plain image never picks up the transparent gutter.
            info.uvMin = (origin + glm::vec2(4.0f)) / atlasSize;
            info.uvMax = (origin + glm::vec2(kCellSize - 4.0f)) / atlasSize;
        }
        // The unstretched edges are 44 pixels wide, enough to hold the whole corner curve with a
        // little to spare; a border narrower than the curve would distort it when sliced.
        if (kind == SpriteKind::RoundedRect) info.border = glm::vec4(kRoundedRectRadius + 4.0f);
    }
}

}  // namespace sl
