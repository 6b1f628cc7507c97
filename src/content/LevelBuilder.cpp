/*
 * Turns a level definition into a template whose creation step builds the whole playable level
 * under one root object. The crowd is made first, because stones, doors, finish and labels are
 * then tied to its roster or its controller. Each builder below makes one kind of piece from its
 * part of the definition, with looks from the theme, and hands back a reference where later steps
 * must link to it. Framing, progress rows and hazard hints are worked out from the definition
 * itself, not from the built objects, so sizes and offsets written here in both places have to
 * change together.
 */
#include "content/LevelBuilder.h"

#include "content/CountLabels.h"
#include "content/DoorChangeLabel.h"

#include "content/PooledTemplates.h"

#include "content/BossDress.h"
#include "content/JumpFraming.h"
#include "content/LevelProgress.h"
#include "content/Scenery.h"
#include "content/ThemeLook.h"
#include "content/WaitingCrowd.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "crowd/AimArc.h"
#include "crowd/AimMarker.h"
#include "crowd/AimVerdict.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "crowd/LevelMessage.h"
#include "flow/StarMark.h"
#include "framework/LevelHazards.h"
#include "levels/LevelRules.h"
#include "platform/core/StableMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Water.h"
#include "platform/tween/EaseCurve.h"
#include "platform/ui/TextLabel.h"
#include "presentation/LevelAtmosphere.h"
#include "presentation/PassedLabelFade.h"
#include "rules/Themes.h"
#include "world/ArcherReachTint.h"
#include "world/Door.h"
#include "world/DoorGroup.h"
#include "world/FinishPlatform.h"
#include "world/Lift.h"
#include "world/Stone.h"
#include "world/Swing.h"

namespace sl {

namespace {

// The 0.45 alpha is meant for the see-through pane; buildDoor swaps it for 1 when it gives the
// same colour to the door's tuning.
const glm::vec4 kDoorGood{0.2f, 0.75f, 1.0f, 0.45f};
const glm::vec4 kDoorBad{1.0f, 0.3f, 0.3f, 0.45f};
const glm::vec4 kCountOutline{0.08f, 0.1f, 0.16f, 0.95f};

MeshRenderer& mesh(SceneObject& o, MeshKind kind, const glm::vec4& colour, const glm::vec3& scale,
                   const glm::vec3& offset = glm::vec3(0.0f)) {
    auto& r = o.add<MeshRenderer>(kind);
    r.setColor(colour);
    r.meshScale = scale;
    r.meshOffset = offset;
    return r;
}

// A 32-sided column standing on its top face at the object's origin, reaching down into the water.
std::vector<glm::vec3> columnHull(float radius, float depth) {
    std::vector<glm::vec3> points;
    // Every step adds a corner of the top rim and the one straight below it, 64 points in all. The
    // convex hull needs just the corners, so their order does not matter.
    for (int i = 0; i < 32; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 32.0f;
        const glm::vec3 rim(radius * math::cos(a), 0, radius * math::sin(a));
        points.push_back(rim);
        points.push_back(rim + glm::vec3(0, -depth, 0));
    }
    return points;
}

// Six markers on a ring, as the crowd, the stones and the finish keep them.
SceneObject& ring(SceneObject& parent, const char* name, float radius, float turn) {
    auto& holder = parent.createChild(name);
    for (int i = 0; i < 6; ++i) {
        // x takes the sine and z the cosine, so angle 0 points along +z. With turn 0 the slots
        // stand at 0, 60, 120 degrees and so on; turn 30 puts a second ring's slots into the gaps
        // of the first.
        const float a = glm::radians(turn + 60.0f * static_cast<float>(i));
        holder.createChild("Slot").setLocalPosition({radius * math::sin(a), 0, radius * math::cos(a)});
    }
    return holder;
}

// Offsets written in the level win, and then count and radius are ignored; otherwise the count is
// spread over the radius by layoutPlaces.
std::vector<glm::vec3> placesOf(const PlacesDefinition& places, float radius) {
    return places.isExplicit() ? places.offsets : layoutPlaces(places.count, radius);
}

// Keys written in the level win over the curve's name. The shared pointer keeps the key curve
// alive after this function returns.
Ease easeOf(const CurveDefinition& curve) {
    if (!curve.isAuthored()) return Ease(easeByName(curve.ease));
    std::vector<CurveKey> keys;
    for (const auto& k : curve.keys) keys.push_back({k.t, k.value});
    return Ease(std::make_shared<const EaseCurve>(std::move(keys)));
}

// Carries what buildCrowd made to the later steps of the same creation run. The pointers own
// nothing.
struct Built {
    CrowdRoster* roster = nullptr;
    CrowdController* controller = nullptr;
    FinishPlatform* finish = nullptr;
};

// Builds one stone with its origin at the centre of its top face, so rings, places and occupants
// are laid out at local height 0. The index serves only for the object's name.
Stone& buildStone(SceneObject& level, const StoneDefinition& def, int index, const ThemeLook& look) {
    auto& o = level.createChild("Stone" + std::to_string(index));
    o.setPosition(def.at);
    o.setTag("Land");
    o.add<ConvexHullCollider>(columnHull(def.radius, 3.0f));
    // A rock stands on its top face; a column is centred on its middle.
    const glm::vec3 sink = look.stoneMesh == MeshKind::Stone ? glm::vec3(0.0f) : glm::vec3(0, -1.5f, 0);
    // The mesh is scaled by the diameter while columnHull takes the radius: a stone of radius 2 is
    // drawn 4 wide over a hull of radius 2. Both are 3 deep, and the sink of 1.5 is half of that,
    // so a change of depth must reach all three numbers.
    auto& rock = mesh(o, look.stoneMesh, look.stone, {2 * def.radius, 3.0f, 2 * def.radius}, sink);
    rock.receivesShadows = true;
    rock.material->specular = look.stoneShine;
    ring(o, "Ring1", def.radius * 0.45f, 0);
    ring(o, "Ring2", def.radius * 0.8f, 30);
    for (const glm::vec3& p : placesOf(def.places, def.radius)) o.createChild("Place").setLocalPosition(p);
    StoneTuning tuning;
    // The range is set for every stone, whoever stands on it; hasArchers below tells whether there
    // are archers to use it.
    tuning.archerRange = def.findRadius;
    switch (def.occupant) {
        case Occupant::Enemies:
        case Occupant::Archers:
            // Archers are enemies too: five archers give hasEnemies, hasArchers and an enemyCount
            // of 5, while five plain enemies leave hasArchers false.
            tuning.hasEnemies = true;
            tuning.hasArchers = def.occupant == Occupant::Archers;
            tuning.enemyCount = def.occupantCount;
            break;
        case Occupant::Recruits:
            tuning.hasRecruits = true;
            tuning.recruitCount = def.occupantCount;
            break;
        case Occupant::None:
            break;
    }
    Stone& stone = o.add<Stone>(tuning);
    if (tuning.hasArchers) o.add<ArcherReachTint>();
    return stone;
}

Door& buildDoor(SceneObject& parent, const DoorDefinition& def) {
    auto& o = parent.createChild("Door");
    o.setPosition(def.at);
    DoorTuning tuning;
    tuning.number = def.value;
    // The cast goes by number, so DoorOp and DoorMath must list their operations in the same
    // order; a new operation goes into both at the same position.
    tuning.operation = static_cast<DoorMath>(static_cast<int>(def.op));
    tuning.slidesToNegativeFirst = def.right;
    tuning.travel = def.travel;
    tuning.slideTime = def.slideTime;
    tuning.pause = def.pause;
    tuning.slides = def.moving;
    // Any operation other than Add and Multiply gets the bad colour, on the pane as well as in the
    // tuning.
    const bool helps = def.op == DoorOp::Add || def.op == DoorOp::Multiply;
    tuning.colour = glm::vec4(glm::vec3(helps ? kDoorGood : kDoorBad), 1.0f);
    auto& door = o.add<Door>(tuning);
    // As a trigger the box notices members without stopping them. It is 0.4 deep, against 0.05 for
    // the pane that is drawn.
    o.add<BoxCollider>(glm::vec3(def.size.x, def.size.y, 0.4f)).setTrigger(true);
    // Child 0 carries the label the door writes its operation on.
    auto& label = o.createChild("Label");
    // Measured from the door's centre: a door 2 high has its top edge at 1 and its label at 1.45.
    label.setLocalPosition({0, def.size.y * 0.5f + 0.45f, 0});
    auto& text = label.add<TextLabel>();
    text.setFontSize(0.8f);
    // The crowd is set as what passes it once the level is put together.
    label.add<PassedLabelFade>();
    // A see-through pane in a frame: two posts and a lintel.
    mesh(o.createChild("Pane"), MeshKind::Cube, helps ? kDoorGood : kDoorBad,
         {def.size.x, def.size.y, 0.05f});
    // Posts are centred on the pane's side edges and the lintel on its top edge, each 0.12 thick.
    // The extra 0.12 in length makes the corners flush: for a pane 3 by 2, posts and lintel both
    // end at 1.56 sideways and 1.06 up.
    for (float side : {-0.5f, 0.5f})
        mesh(o.createChild("Post"), MeshKind::Cube, {0.95f, 0.95f, 0.95f, 1.0f},
             {0.12f, def.size.y + 0.12f, 0.12f}, {side * def.size.x, 0, 0});
    mesh(o.createChild("Lintel"), MeshKind::Cube, {0.95f, 0.95f, 0.95f, 1.0f},
         {def.size.x + 0.12f, 0.12f, 0.12f}, {0, def.size.y * 0.5f, 0});
    return door;
}

// A sliding door's rail: a bar under the door from one end of its slide to the other with a post
// at each end, so a door shows where it will go before it moves.
void buildDoorTrack(SceneObject& level, const DoorDefinition& def) {
    if (!def.moving) return;
    auto& track = level.createChild("DoorTrack");
    // The rail is centred on x = 0, not on the door's starting x, because the slide is taken to
    // reach `travel` to either side of the middle. buildFraming makes the same assumption.
    track.setPosition({0, def.at.y - def.size.y * 0.5f - 0.1f, def.at.z});
    // Travel moves the door's centre, so half its width is added to reach its outer edge: travel 2
    // and width 3 give 3.5, a rail 7 long.
    const float half = def.travel + def.size.x * 0.5f;
    const glm::vec4 rail{0.2f, 0.2f, 0.24f, 1.0f};
    mesh(track, MeshKind::Cube, rail, {2 * half, 0.1f, 0.16f});
    for (float side : {-1.0f, 1.0f})
        mesh(track.createChild("TrackEnd"), MeshKind::Cube, {0.95f, 0.95f, 0.95f, 1.0f}, {0.14f, 0.5f, 0.2f},
             {side * half, 0.2f, 0});
}

// Builds a lift, or for any other kind a swing. Both move as kinematic bodies and carry each
// collider twice, once solid and once as a trigger. The sizes here are repeated as plain numbers
// in buildFraming, which must follow any change.
void buildObstacle(SceneObject& level, const ObstacleDefinition& def, const glm::vec4& colour) {
    if (def.kind == ObstacleKind::Lift) {
        auto& o = level.createChild("Lift");
        o.setPosition(def.at);
        o.setTag("Obstacle");
        o.add<RigidBody>().setKinematic(true);
        o.add<BoxCollider>(glm::vec3(2.0f, 0.35f, 1.0f));
        // The same shape again as a sweep zone: it finds standing members, which are kinematic
        // like the lift and so never collide with it.
        o.add<BoxCollider>(glm::vec3(2.0f, 0.35f, 1.0f)).setTrigger(true);
        mesh(o, MeshKind::Cube, colour, {2.0f, 0.35f, 1.0f});
        auto& lift = o.add<Lift>();
        lift.interval = def.pause;
        lift.low = def.low;
        lift.high = def.high;
        lift.moveTime = def.moveTime;
        return;
    }
    // A gate bar hinged at the left of the path: up at rest, it slams down across the path.
    auto& pivot = level.createChild("Swing");
    // The hinge sits half a bar length to the left of def.at, so the bar's centre comes back to
    // def.at when it lies flat. With def.at at x = 0 the hinge is at -3 and the free end at 3.
    pivot.setPosition(def.at - glm::vec3(3.0f, 0, 0));
    pivot.setLocalEulerAngles({0, 0, def.angle});
    pivot.setTag("Obstacle");
    pivot.add<RigidBody>().setKinematic(true);
    auto& bar = pivot.createChild("Bar");
    // Tagged like its pivot, because the colliders sit on the bar and the rigid body on the pivot:
    // the tag is found on whichever of the two is looked at.
    bar.setTag("Obstacle");
    bar.setLocalPosition({3.0f, 0, 0});
    bar.add<BoxCollider>(glm::vec3(6.0f, 0.3f, 0.3f));
    // The trigger copy has the same purpose as the lift's: it finds standing members, which are
    // kinematic like the bar.
    bar.add<BoxCollider>(glm::vec3(6.0f, 0.3f, 0.3f)).setTrigger(true);
    mesh(bar, MeshKind::Cube, colour, {6.0f, 0.3f, 0.3f});
    auto& swing = pivot.add<Swing>();
    swing.interval = def.pause;
    // The same angle the pivot was turned to above, so the swing's rest angle and its starting
    // pose agree.
    swing.angle = def.angle;
    swing.strikeTime = def.strikeTime;
    swing.returnTime = def.returnTime;
}

// Builds the finish with the crowd's side at negative z and the defenders' side at positive z.
// Generated crowd places spread at most 0.85 * 0.42r around -0.45r, so for a radius of 10 they lie
// between about z -8.1 and -0.9 and stay on the near half. Places written in the level are offsets
// from the finish's centre and are not shifted.
FinishPlatform& buildFinish(SceneObject& level, const FinishDefinition& def, SceneObject& crowdRoot,
                            const ThemeLook& look) {
    auto& o = level.createChild("Finish");
    o.setPosition(def.at);
    const float r = def.radius;
    // Children 0 to 5 are the finish's fixed points.
    auto& landing = o.createChild("Landing");
    landing.setLocalPosition({0, 0, -0.45f * r});
    auto& aim = o.createChild("AimZone");
    aim.setTag("End");
    // Half a unit high and centred 0.25 down, the box has its upper face level with the platform's
    // top.
    aim.add<BoxCollider>(glm::vec3(2 * r, 0.5f, 2 * r)).setCenter({0, -0.25f, 0});
    o.createChild("Meet").setLocalPosition({0, 0, 0.1f * r});
    auto& anchor = o.createChild("BossAnchor");
    anchor.setLocalPosition({0, 0, 0.55f * r});
    ring(anchor, "Ring1", 0.6f, 0);
    ring(anchor, "Ring2", 1.1f, 30);
    // These slots come after the two rings among the anchor's children. They reach at most 0.85 *
    // 0.35r from the anchor: with radius 10 the anchor is at z 5.5 and the farthest slot stays
    // short of 8.5, well on the platform.
    if (def.defenders == Defenders::Enemies)
        for (const glm::vec3& p : layoutPlaces(def.enemyCount, 0.35f * r))
            anchor.createChild("Slot").setLocalPosition(p);
    auto& centre = o.createChild("Centre");
    centre.setLocalPosition({0, 0, -0.45f * r});
    auto& platform = o.createChild("Platform");
    auto& top = mesh(platform, MeshKind::Cylinder, look.finish, {2 * r, 3.0f, 2 * r}, {0, -1.5f, 0});
    top.receivesShadows = true;
    top.material->specular = look.stoneShine;
    // Then the crowd's places, on the near half.
    for (const glm::vec3& p : placesOf(def.places, 0.42f * r))
        o.createChild("Place").setLocalPosition(def.places.isExplicit() ? p
                                                                        : p + glm::vec3(0, 0, -0.45f * r));

    FinishTuning tuning;
    // Anything but a boss is set up as a crowd fight, with enemyCount as its size.
    tuning.defenders = def.defenders == Defenders::Boss ? BossType::Monster : BossType::Crowd;
    tuning.enemyCount = def.enemyCount;
    tuning.bossHp = static_cast<float>(def.bossHp);
    auto& end = o.add<FinishPlatform>(tuning);
    end.lay(&centre, &anchor, &crowdRoot);
    if (def.defenders == Defenders::Boss) {
        // Added after the finish component, which it points to.
        auto& dress = o.add<BossDress>();
        dress.finish = &end;
        dress.look = look.boss;
    }
    return end;
}

// Builds the crowd's root with its roster, the waiting figures, and the controller with all aiming
// parts, everything starting at the first stone. The level must have at least one stone. Results
// go into `built`, which the rest of the level relies on.
void buildCrowd(SceneObject& level, const LevelDefinition& def, Built& built) {
    const glm::vec3 start = def.stones.front().at;
    auto& root = level.createChild("Crowd");
    root.setPosition(start);
    auto& ring1 = ring(root, "Ring1", 0.45f, 0);
    auto& ring2 = ring(root, "Ring2", 0.9f, 30);
    auto& roster = root.add<CrowdRoster>();
    roster.innerRingRoot = &ring1;
    roster.outerRingRoot = &ring2;

    // The crowd's figures until its members come at the start tap.
    auto& waiting = level.createChild("WaitingCrowd");
    waiting.setPosition(start);
    waiting.add<WaitingCrowd>().color = crowdColor();

    auto& ctrlObject = level.createChild("CrowdCtrl");
    ctrlObject.setPosition(start);
    // Child 0: the arc. Child 1: the aim marker. Child 2: what the camera follows.
    auto& arcObject = ctrlObject.createChild("Arrow");
    auto& marker = ctrlObject.createChild("AimMarker");
    marker.setLocalPosition({0, 0, 2});
    auto& follow = ctrlObject.createChild("Follow");
    // A fixed world height, whatever the first stone's height. JumpFraming and IntroFlight keep
    // their own constant of 3 for it and would place the camera wrongly if this changed alone.
    follow.setPosition({start.x, 3, start.z});

    auto& aim = marker.add<AimMarker>();
    marker.add<RigidBody>().setKinematic(true);
    marker.add<SphereCollider>(0.3f);
    mesh(marker, MeshKind::Cylinder, {1.0f, 1.0f, 1.0f, 0.85f}, {0.6f, 0.03f, 0.6f}, {0, 0.05f, 0});
    // Shown instead of the disc where a release would not land.
    auto& cross = marker.createChild("Cross");
    // Starts hidden, so the disc is what shows until the cross is switched on.
    cross.setOwnActive(false);
    // Two flat bars turned 45 degrees either way make an X. They lie slightly higher than the
    // marker's disc.
    for (float turn : {45.0f, -45.0f}) {
        auto& bar = cross.createChild("Bar");
        bar.setLocalRotation(math::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
        mesh(bar, MeshKind::Cube, {1.0f, 1.0f, 1.0f, 1.0f}, {0.8f, 0.04f, 0.16f}, {0, 0.06f, 0})
            .material->unlit = true;
    }

    auto& arc = arcObject.add<AimArc>();
    arc.end = &marker;
    arc.height = 2.0f;
    // A dash is as long as its object's scale along the arc, which the verdict's look sets.
    arc.segmentTemplate = {
        "Segment", [](SceneObject& s) {
            s.setLocalScale({1, 1, 0.24f});
            mesh(s, MeshKind::Cube, {1.0f, 1.0f, 1.0f, 1.0f}, {0.12f, 0.04f, 1.0f}).material->unlit = true;
        }};
    arc.arrowTemplate = {
        "ArrowHead", [](SceneObject& s) {
            mesh(s, MeshKind::Cone, {1.0f, 1.0f, 1.0f, 1.0f}, {0.4f, 0.4f, 0.4f}).material->unlit = true;
        }};

    auto& aimLook = ctrlObject.add<AimVerdictLook>();
    aimLook.arc = &arc;
    aimLook.marker = &aim;
    aimLook.cross = &cross;

    // Some names change on the way: the level's mouseSpeed becomes dragSpeed, and its interval
    // becomes the stagger.
    CrowdTuning tuning;
    tuning.dragSpeed = def.crowd.mouseSpeed;
    tuning.jumpRadius = def.crowd.jumpRadius;
    tuning.stagger = def.crowd.interval;
    tuning.jumpEase = easeOf(def.crowd.curve);
    auto& ctrl = ctrlObject.add<CrowdController>(tuning);
    // The controller and the roster point at each other, so both exist before either link is made.
    // The verdict look was added earlier and gets its controller only now.
    ctrl.lead(&roster, &aim);
    aimLook.controller = &ctrl;
    roster.crowdCtrl = &ctrl;
    built.roster = &roster;
    built.controller = &ctrl;
}

// The hazards the level brings, for its first-time hints; a finish held by an enemy crowd counts
// as enemies.
std::vector<Hazard> hazardsOf(const LevelDefinition& def) {
    // One flag per hazard, indexed by the enum's value, so the Hazard values used here must lie in
    // 0 to 5; a seventh needs this size and the loop below raised. Flags drop duplicates: two
    // archer stones and a lift give two hazards, listed in enum order and not in level order.
    bool has[6] = {};
    auto mark = [&has](Hazard h) { has[static_cast<int>(h)] = true; };
    for (const StoneDefinition& s : def.stones) {
        if (s.occupant == Occupant::Enemies) mark(Hazard::Enemies);
        if (s.occupant == Occupant::Archers) mark(Hazard::Archers);
        if (s.occupant == Occupant::Recruits) mark(Hazard::Recruits);
    }
    if (def.finish.defenders == Defenders::Enemies) mark(Hazard::Enemies);
    for (const DoorEntryDefinition& entry : def.doors)
        for (const DoorDefinition& d : entry.doors)
            if (d.moving) mark(Hazard::SlidingDoors);
    for (const ObstacleDefinition& o : def.obstacles)
        mark(o.kind == ObstacleKind::Lift ? Hazard::Lifts : Hazard::Swings);
    std::vector<Hazard> out;
    for (int i = 0; i < 6; ++i)
        if (has[i]) out.push_back(static_cast<Hazard>(i));
    return out;
}

}  // namespace

// Returns `count` offsets around the origin on the plane y = 0; a count of 0 gives an empty list.
// Both the crowd's places and the finish's defenders use it.
std::vector<glm::vec3> layoutPlaces(int count, float radius) {
    std::vector<glm::vec3> places;
    // A sunflower: equal area per place, no rings to fill unevenly.
    const float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        // The square root keeps the density even, and the half step keeps the first place off the
        // centre and the last inside 0.85 of the radius. For 4 places in radius 2, the first is
        // about 0.60 out and the last about 1.59.
        const float r =
            radius * 0.85f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        // Each place turns about 137.5 degrees on from the one before, so places do not line up in
        // spokes. The first lies towards negative z.
        const float a = golden * static_cast<float>(i);
        places.push_back({r * math::sin(a), 0, -r * math::cos(a)});
    }
    return places;
}

// The forward positions of the rows of platforms after the first stone, the finish's last: stones
// within half a unit of each other in z stand in one row.
std::vector<float> platformRows(const LevelDefinition& def) {
    // Starts at index 1, as the crowd already stands on the first stone, which must exist.
    std::vector<float> rows;
    for (std::size_t i = 1; i < def.stones.size(); ++i) rows.push_back(def.stones[i].at.z);
    rows.push_back(def.finish.at.z);
    std::sort(rows.begin(), rows.end());
    std::vector<float> out;
    // Each z is compared with the last row kept, which needs the sorted order. With the first
    // stone at 0, platforms at 9, 9.3, 18 and 27 give rows 9, 18 and 27: 9.3 is not past 9.5 and
    // joins the row at 9.
    for (float z : rows)
        if (z > def.stones.front().at.z + 0.5f && (out.empty() || z > out.back() + 0.5f)) out.push_back(z);
    return out;
}

// The pieces of the level as the follow camera frames them (JumpFraming), from the level's file:
// where they are and how far they reach as they move.
void buildFraming(SceneObject& level, const LevelDefinition& def, SceneObject& crowdRoot) {
    // Fills two lists for JumpFraming: platforms, from which it finds where the crowd stands and
    // what it can reach, and pieces, whose points it projects onto the screen. A piece marked as a
    // hazard must be in view when it lies on the way to a reachable platform.
    auto& framing = level.add<JumpFraming>();
    framing.crowd = &crowdRoot;
    framing.jumpRadius = def.crowd.jumpRadius;
    auto platform = [&](const glm::vec3& at, float radius, float height, bool hazard) {
        framing.platforms.push_back({at, radius});
        FramedPiece piece;
        piece.hazard = hazard;
        // Eight points bound a platform: four on the rim at the top's height, and four at half the
        // radius raised by `height` for what stands there. Radius 2 and height 1.3 give points
        // such as (2, 0, 0) and (1, 1.3, 0) from the centre.
        for (const glm::vec3& side : {glm::vec3(-radius, 0, 0), glm::vec3(radius, 0, 0),
                                      glm::vec3(0, 0, -radius), glm::vec3(0, 0, radius)}) {
            piece.points.push_back(at + side);
            piece.points.push_back(at + side * 0.5f + glm::vec3(0, height, 0));
        }
        framing.pieces.push_back(std::move(piece));
    };
    // Any occupant, recruits included, raises the stone's box and marks it as a hazard.
    for (const StoneDefinition& s : def.stones)
        platform(s.at, s.radius, s.occupant == Occupant::None ? 0.3f : 1.3f, s.occupant != Occupant::None);
    // The finish with its defenders: the boss up to its bar and its hit points.
    platform(def.finish.at, def.finish.radius, 0.5f, false);
    if (def.finish.defenders == Defenders::Boss) {
        // The same 0.55 of the radius at which buildFinish puts the boss's anchor.
        const glm::vec3 boss = def.finish.at + glm::vec3(0, 0, 0.55f * def.finish.radius);
        const float top = 1.12f * bossScaleFor(static_cast<float>(def.finish.bossHp)) + 0.7f;
        framing.pieces.push_back({{boss + glm::vec3(-1, 0, 0), boss + glm::vec3(1, top, 0)}, false});
    }
    for (const DoorEntryDefinition& entry : def.doors)
        for (const DoorDefinition& d : entry.doors) {
            FramedPiece piece;
            piece.hazard = true;
            // A moving door is framed over its whole slide, not where it starts: from x = 0 with
            // travel 2 and width 3 it spans -3.5 to 3.5, the length of its rail. The min and max
            // also take in a starting place beyond the travel.
            const float left = d.moving ? std::min(d.at.x, -d.travel) : d.at.x;
            const float right = d.moving ? std::max(d.at.x, d.travel) : d.at.x;
            // The frame, and the label over it.
            for (float x : {left - d.size.x * 0.5f, right + d.size.x * 0.5f})
                for (float y : {-d.size.y * 0.5f, d.size.y * 0.5f + 1.0f})
                    piece.points.push_back({x, d.at.y + y, d.at.z});
            framing.pieces.push_back(std::move(piece));
        }
    for (const ObstacleDefinition& o : def.obstacles) {
        FramedPiece piece;
        piece.hazard = true;
        if (o.kind == ObstacleKind::Lift) {
            // One unit to either side is half the lift's width of 2; low and high are taken as
            // world heights, in place of def.at's y.
            for (float x : {-1.0f, 1.0f})
                for (float y : {o.low, o.high}) piece.points.push_back({o.at.x + x, y, o.at.z});
        } else {
            // The bar turns about its left end from its rest angle down to lying across the path.
            const glm::vec3 pivot = o.at - glm::vec3(3, 0, 0);
            // The three points are the hinge and the free end in both end poses. With a rest angle
            // of 90 degrees the free end goes from 6 above the hinge to 6 beside it.
            const float a = glm::radians(o.angle);
            piece.points = {pivot, pivot + glm::vec3(6, 0, 0),
                            pivot + glm::vec3(6 * math::cos(a), 6 * math::sin(a), 0)};
        }
        framing.pieces.push_back(std::move(piece));
    }
}

// Every value comes from the theme's look, so a change of mood belongs there and not here.
void buildAtmosphere(SceneObject& level, const ThemeLook& look) {
    auto& air = level.add<LevelAtmosphere>();
    air.sky = look.sky;
    air.fog = look.fog;
    air.fogStart = look.fogStart;
    air.fogEnd = look.fogEnd;
    air.sunColor = look.sunColor;
    air.sunIntensity = look.sunIntensity;
    air.skyAmbient = look.skyAmbient;
    air.groundAmbient = look.groundAmbient;
}

// The definition is captured by value, so the template can be run after the caller's copy is gone,
// and each run builds a level from the same data.
Template buildLevelTemplate(const LevelDefinition& def) {
    return {def.name, [def](SceneObject& level) {
                // A file read on its own names no theme unless it gives one: it plays as level 1.
                const ThemeLook& look = themeLook(def.theme.empty() ? themes::themeForLevelNumber(1)
                                                                    : std::string_view(def.theme));
                buildAtmosphere(level, look);
                Built built;
                // Has to come before the stones, doors, finish and labels: they all use the
                // pointers it fills in.
                buildCrowd(level, def, built);
                std::vector<Stone*> stones;
                for (std::size_t i = 0; i < def.stones.size(); ++i)
                    stones.push_back(&buildStone(level, def.stones[i], static_cast<int>(i), look));
                for (Stone* s : stones) s->faceCrowd(built.roster);

                for (const DoorEntryDefinition& entry : def.doors) {
                    // Links a door to the crowd in both respects: the roster it changes, and the
                    // crowd root as what its label fades for.
                    auto joinCrowd = [&](Door& door) {
                        door.actOn(built.roster);
                        if (auto* fade = door.owner().child(0).find<PassedLabelFade>())
                            fade->passer = &built.roster->owner();
                    };
                    for (const DoorDefinition& d : entry.doors) buildDoorTrack(level, d);
                    // An entry that is not a group uses its first door alone, so it must hold at
                    // least one.
                    if (!entry.isGroup) {
                        joinCrowd(buildDoor(level, entry.doors.front()));
                        continue;
                    }
                    auto& group = level.createChild("DoorGroup");
                    for (const DoorDefinition& d : entry.doors) joinCrowd(buildDoor(group, d));
                    // Added once its doors are in place as children.
                    group.add<DoorGroup>();
                }
                for (const ObstacleDefinition& o : def.obstacles) buildObstacle(level, o, look.hazard);

                FinishPlatform& finish = buildFinish(level, def.finish, built.roster->owner(), look);
                built.roster->end = &finish;

                auto& water = level.createChild("Water");
                // Centred halfway between z = 0 and the finish. A platform at height 0 stands 0.3
                // above the water.
                water.setPosition({0, -0.3f, def.finish.at.z * 0.5f});
                // The verdict look sits on the same object as the controller. It reads the height
                // from the water object, so the position has to be set first.
                if (auto* look = built.controller->owner().find<AimVerdictLook>())
                    look->waterSurface = water.position().y;
                auto& surface = water.add<Water>();
                surface.deepColor = look.deepWater;
                surface.shallowColor = look.shallowWater;
                surface.waveHeight = look.waveHeight;
                surface.waveLength = look.waveLength;
                surface.waveSpeed = look.waveSpeed;
                buildScenery(level, def, look);

                buildFraming(level, def, built.roster->owner());

                auto& progress = level.add<LevelProgress>();
                progress.crowd = &built.roster->owner();
                progress.controller = built.controller;
                progress.rows = platformRows(def);

                level.add<LevelMessage>().crowd = built.roster;
                level.add<StarMark>(def.finish.best);
                level.add<LevelHazards>().hazards = hazardsOf(def);

                // The counts over the crowd and over the finish's defenders.
                auto countLabel = [&](const char* name, const glm::vec4& colour, float size) -> SceneObject& {
                    // The label is a child of the level and gets no position here; the component
                    // added to it below is given what it belongs to.
                    auto& o = level.createChild(name);
                    auto& text = o.add<TextLabel>();
                    text.setFontSize(size);
                    text.setColor(colour);
                    // Read over everything: members' heads, the marker, water and stones.
                    text.setOutline(kCountOutline, 0.06f);
                    text.setOverWorld(true);
                    return o;
                };
                auto& crowdCount = countLabel("CrowdCount", {1.0f, 1.0f, 1.0f, 1.0f}, 0.7f);
                auto& crowdCounter = crowdCount.add<CrowdCountLabel>();
                crowdCounter.crowd = built.roster;
                crowdCounter.controller = built.controller;
                auto& doorChange =
                    countLabel("DoorChange", {1.0f, 1.0f, 1.0f, 1.0f}, 0.6f).add<DoorChangeLabel>();
                doorChange.crowd = built.roster;
                doorChange.count = &crowdCount;
                auto& defenders =
                    countLabel("DefenderCount", {1.0f, 0.85f, 0.8f, 1.0f}, 0.7f).add<DefenderCountLabel>();
                defenders.finish = &finish;
                // Over an enemy crowd the count is lifted by 2.2; for a boss it gets no lift and
                // goes beside the bar instead.
                defenders.lift = finish.tuning().defenders == BossType::Crowd ? 2.2f : 0.0f;
                if (finish.tuning().defenders == BossType::Monster) {
                    // The hit points start just past the bar's right end and grow away from it,
                    // so no number of digits reaches back over the bar.
                    defenders.owner().find<TextLabel>()->setAlignment(HAlign::Left, VAlign::Middle);
                    defenders.besideBar = 1.0f;
                }
            }};
}

}  // namespace sl
