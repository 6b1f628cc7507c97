// What a frame draws, gathered headless: batches by mesh and detail, culling, shared body
// materials, blob shadows and the draw order of see-through things.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/BodyModel.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"

using namespace sl;

namespace {

std::size_t countAll(const RenderList& list, MeshKind kind) {
    std::size_t n = 0;
    for (int l = 0; l < kMeshLodCount; ++l) n += list.opaque(kind, l).size();
    return n;
}

// A camera at the origin looking along +z, and characters standing in a line ahead of it.
struct Line {
    Scene scene;
    Camera& camera = scene.createObject("Camera").add<Camera>();
    std::vector<BodyParts> characters;

    explicit Line(std::initializer_list<float> distances) {
        for (float z : distances) {
            auto& c = scene.createObject("Character");
            c.setPosition({0, -0.5f, z});
            characters.push_back(buildBodyModel(c, {0.1f, 0.4f, 1.0f, 1.0f}));
        }
    }
};

}  // namespace

TEST(RenderList, NearCharactersBatchByPartAndFarOnesMergeIntoOneCoarseFigure) {
    // On a 960-pixel-high screen these stand about 450, 110, 35 and 15 pixels tall.
    Line line{2.0f, 8.0f, 25.0f, 60.0f};
    RenderList list;
    list.build(line.scene, {540, 960});
    // The two near ones are drawn part by part: a sphere for the head, capsules for the rest.
    EXPECT_EQ(countAll(list, MeshKind::Sphere), 2u);
    EXPECT_EQ(countAll(list, MeshKind::Capsule), 10u);
    auto lodOfHead = [&](const SceneObject& head) {
        for (int l = 0; l < kMeshLodCount; ++l)
            for (const MeshInstance& i : list.opaque(MeshKind::Sphere, l))
                if (glm::distance(i.position(), head.position()) < 1e-4f) return l;
        return -1;
    };
    EXPECT_LT(lodOfHead(*line.characters[0].head), lodOfHead(*line.characters[1].head));
    // The far ones are one figure each, coarser the farther, in the body's colour.
    ASSERT_EQ(countAll(list, MeshKind::Figure), 2u);
    ASSERT_EQ(list.opaque(MeshKind::Figure, 1).size(), 1u);
    ASSERT_EQ(list.opaque(MeshKind::Figure, 2).size(), 1u);
    EXPECT_EQ(list.opaque(MeshKind::Figure, 2)[0].color, glm::vec4(0.1f, 0.4f, 1.0f, 1.0f));
    EXPECT_LT(meshTriangleCount(MeshKind::Figure, 1), 60u);
    // A far character costs a fraction of a near one.
    EXPECT_LT(list.stats().triangles, 2 * 6 * meshTriangleCount(MeshKind::Capsule, 0));

    line.camera.owner().setEulerAngles({0, 180, 0});  // looking away: the groups cull as a whole
    list.build(line.scene, {540, 960});
    EXPECT_EQ(list.stats().instances, 0u);
}

TEST(RenderList, SkipsWhatTheCameraCannotSeeOrWhatIsInactive) {
    Line line{6.0f, -6.0f, 6.0f};
    line.characters[2].model->setOwnActive(false);
    RenderList list;
    list.build(line.scene, {540, 960});
    EXPECT_EQ(countAll(list, MeshKind::Sphere), 1u) << "one behind the camera, one inactive";
    line.characters[2].model->setOwnActive(true);
    line.characters[0].head->find<MeshRenderer>()->setEnabled(false);
    list.build(line.scene, {540, 960});
    EXPECT_EQ(countAll(list, MeshKind::Sphere), 1u) << "a disabled renderer draws nothing";
}

TEST(RenderList, OneColourChangeRecoloursTheWholeBodyButNoOtherBody) {
    const glm::vec4 grey(0.75f, 0.75f, 0.75f, 1.0f);
    Line line{8.0f, 80.0f};  // one drawn part by part, one as a merged figure
    RenderList list;
    auto count = [&] {
        std::pair<std::size_t, std::size_t> greyAndOther{0, 0};
        for (int k = 0; k < kMeshKindCount; ++k)
            for (int l = 0; l < kMeshLodCount; ++l)
                for (const MeshInstance& i : list.opaque(static_cast<MeshKind>(k), l))
                    (i.color == grey ? greyAndOther.first : greyAndOther.second)++;
        return greyAndOther;
    };
    line.characters[0].model->find<MeshRenderer>()->setColor(grey);
    list.build(line.scene, {540, 960});
    EXPECT_EQ(count(), std::make_pair(std::size_t{6}, std::size_t{1})) << "every part of the near body";
    line.characters[1].model->find<MeshRenderer>()->setColor(grey);
    list.build(line.scene, {540, 960});
    EXPECT_EQ(count(), std::make_pair(std::size_t{7}, std::size_t{0})) << "and the far one's figure";
}

TEST(RenderList, BlobShadowsLandOnTheStoneBelowAndFadeWithHeight) {
    Scene scene;
    auto& cam = scene.createObject("Camera");
    cam.add<Camera>();
    cam.setPosition({0, 8, -8});
    cam.lookAt({0, 0, 0});
    auto& stone = scene.createObject("Stone");
    stone.setPosition({0, 0.4f, 0});
    stone.setLocalScale({4, 1, 4});
    stone.add<MeshRenderer>(MeshKind::Stone).receivesShadows = true;
    auto& standing = scene.createObject("Standing");
    standing.setPosition({1, 0.4f, 0});
    standing.add<BlobShadow>();
    auto& jumping = scene.createObject("Jumping");
    jumping.setPosition({-1, 3.4f, 0});
    jumping.add<BlobShadow>();
    auto& overWater = scene.createObject("OverWater");
    overWater.setPosition({5, 1, 0});
    overWater.add<BlobShadow>();

    RenderList list;
    list.build(scene, {540, 960});
    ASSERT_EQ(list.shadows().size(), 2u) << "none over open water";
    const ShadowInstance& a = list.shadows()[0];
    const ShadowInstance& b = list.shadows()[1];
    EXPECT_NEAR(a.position.y, 0.4f, 0.03f) << "on the stone's top face";
    EXPECT_NEAR(b.position.y, 0.4f, 0.03f) << "straight below the jumper";
    EXPECT_NEAR(b.position.x, -1.0f, 1e-5f);
    EXPECT_LT(b.opacity, a.opacity) << "a higher caster casts a fainter shadow";
    EXPECT_LT(b.radius, a.radius);
}

TEST(RenderList, SeeThroughMeshesComeFarToNearAfterTheSolidOnes) {
    Scene scene;
    scene.createObject("Camera").add<Camera>();
    for (float z : {5.0f, 20.0f, 10.0f}) {
        auto& o = scene.createObject("Segment");
        o.setPosition({0, 0, z});
        o.add<MeshRenderer>(MeshKind::Cube).setColor({1, 1, 1, 0.5f});
    }
    auto& hidden = scene.createObject("Faded out");
    hidden.setPosition({0, 0, 7});
    hidden.add<MeshRenderer>(MeshKind::Cube).setColor({1, 1, 1, 0.0f});
    RenderList list;
    list.build(scene, {540, 960});
    ASSERT_EQ(list.transparent().size(), 3u) << "alpha 0 draws nothing";
    EXPECT_EQ(countAll(list, MeshKind::Cube), 0u);
    EXPECT_FLOAT_EQ(list.transparent()[0].depth, 20.0f);
    EXPECT_FLOAT_EQ(list.transparent()[1].depth, 10.0f);
    EXPECT_FLOAT_EQ(list.transparent()[2].depth, 5.0f);
}

namespace {

// Something the render list does not draw itself, for the walk to hand to its visitor.
class Marker : public Component {};

}  // namespace

TEST(RenderList, AFarFiguresHiddenPartsStillHandOverWhatElseTheyHold) {
    // At 60 units the character is a merged figure: its parts' meshes are not drawn, but a marker
    // on an arm and a shadow on the head still reach the walk, at the parts' own places.
    Line line{60.0f};
    const BodyParts& body = line.characters[0];
    body.armLeft->add<Marker>();
    body.head->add<BlobShadow>();
    int markers = 0;
    glm::vec3 markerAt(0.0f);
    RenderList list;
    list.build(line.scene, {540, 960}, {}, [&](const Component& c, const glm::mat4& world) {
        if (typeid(c) != typeid(Marker)) return;
        ++markers;
        markerAt = glm::vec3(world[3]);
    });
    EXPECT_EQ(countAll(list, MeshKind::Figure), 1u);
    EXPECT_EQ(countAll(list, MeshKind::Capsule) + countAll(list, MeshKind::Sphere), 0u);
    EXPECT_EQ(markers, 1);
    EXPECT_LT(glm::distance(markerAt, body.armLeft->position()), 1e-4f);
}

TEST(RenderList, TheScreenLayerIsWalkedOnlyWhenAMeshIsOnALayerOnlyTheUiCameraFilms) {
    constexpr int kUiLayer = 5;
    struct Case {
        const char* what;
        bool mainCamera;
        int layer;
        bool withMesh;
        bool gathered;
    };
    const Case cases[] = {
        {"a mesh on the UI layer", true, kUiLayer, true, true},
        {"a mesh on the main camera's layers", true, 0, true, false},
        {"a UI-layer object without a mesh", true, kUiLayer, false, false},
        {"no main camera: the UI camera's layers are its own", false, kUiLayer, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        if (c.mainCamera) scene.createObject("Camera").add<Camera>().layerMask = ~(1u << kUiLayer);
        auto& ui = scene.createObject("UICamera").add<Camera>();
        ui.role = CameraRole::UI;
        ui.layerMask = 1u << kUiLayer;
        auto& thing = scene.createObject("Coin");
        thing.setLayer(c.layer);
        thing.setPosition({270, 480, 0});
        thing.setLocalScale(glm::vec3(40.0f));
        if (c.withMesh) thing.add<MeshRenderer>(MeshKind::Cylinder);
        RenderList list, screen;
        list.build(scene, {540, 960});
        screen.buildScreenLayer(scene, {540, 960});
        EXPECT_EQ(list.screenLayerMeshes() > 0, c.gathered);
        EXPECT_EQ(!screen.empty(), c.gathered);
    }
}
