// What the render system gathers for a frame and would draw (on the null renderer): batches
// and draw calls, what is left out, the order of transparent meshes, fog, sky and light from
// the scene, morphed meshes, and the 2D drawing of the screen painters.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiPainter.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::RenderFrame;
using engine::RenderSystem;
using engine::Vec3;

std::shared_ptr<Material> Paint(Color color, bool lit = true, bool transparent = false) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->lit = lit;
    m->transparent = transparent;
    return m;
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// A world with a camera at the origin looking along +z and the render system drawing it.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* camera = w.Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        // Plain air unless a test wants fog.
        engine::RenderSettings::Active().fog = false;
        render = &RenderSystem::Of(w.World());
    }

    GameObject* Show(Vec3 position, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
        GameObject* object = w.Create("Shown");
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
        return object;
    }

    const RenderFrame& Frame() {
        w.Step();
        return render->LastFrame();
    }

    TestWorld w;
    RenderSystem* render = nullptr;
    std::shared_ptr<const Mesh> box = std::make_shared<const Mesh>(engine::Primitives::Box(Vec3(1)));
    std::shared_ptr<const Mesh> ball = std::make_shared<const Mesh>(engine::Primitives::Sphere(0.5f, 4, 6));
};

TEST_F(RenderSystemTest, ManyEqualBoxesAreOneDrawCallWhateverTheirColours) {
    const Color colors[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 300; ++i) {
        Show({(static_cast<float>(i % 20) - 10) * 0.5f, 0, 20.0f + static_cast<float>(i / 20)}, box,
             Paint(colors[i % 3]));
    }
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.opaque.size(), 1u);
    EXPECT_EQ(frame.opaque[0].instanceCount, 300u);
    EXPECT_EQ(frame.instances.size(), 300u);
    // Each instance keeps its own material's colour.
    int red = 0;
    for (const engine::MeshInstance& instance : frame.instances) red += instance.color == kRed;
    EXPECT_EQ(red, 100);
    const engine::RenderStats stats = render->LastStats();
    EXPECT_EQ(stats.drawCalls, 1) << "one batch, a plain sky (no draw call)";
    EXPECT_EQ(stats.instances, 300);
    EXPECT_EQ(stats.triangles, 300 * 12);
}

TEST_F(RenderSystemTest, BatchesSplitByMeshLightingTransparencyAndMirroring) {
    for (int i = 0; i < 10; ++i) {
        const float x = (static_cast<float>(i) - 5) * 0.5f;
        Show({x, 0, 10}, box, Paint(kRed));
        Show({x, 0, 12}, box, Paint(kRed, /*lit=*/false));
        Show({x, 0, 14}, ball, Paint(kGreen));
        Show({x, 0, 16}, box, Paint({1, 1, 1, 0.5f}, true, /*transparent=*/true));
    }
    // A renderer without a material draws lit white, in the lit batch of its mesh.
    Show({0, 2, 10}, box, nullptr);
    // A mirrored box (a negative scale) winds the other way round: a batch of its own.
    Show({0, -2, 10}, box, Paint(kRed))->GetTransform()->SetLocalScale({-1, 1, 1});
    const RenderFrame& frame = Frame();
    EXPECT_EQ(frame.opaque.size(), 4u);  // lit boxes, unlit boxes, lit balls, the mirrored box
    EXPECT_EQ(render->LastStats().drawCalls,
              static_cast<int>(frame.opaque.size() + frame.transparent.size()));
    for (const engine::MeshBatch& batch : frame.opaque) {
        const uint32_t expected = batch.mirrored                               ? 1u
                                  : batch.mesh.get() == box.get() && batch.lit ? 11u
                                                                               : 10u;
        EXPECT_EQ(batch.instanceCount, expected);
        EXPECT_FALSE(batch.transparent);
    }
    // Transparent boxes in one row are at one depth: one batch.
    ASSERT_EQ(frame.transparent.size(), 1u);
    EXPECT_EQ(frame.transparent[0].instanceCount, 10u);
}

TEST_F(RenderSystemTest, TransparentMeshesComeFarToNearAndSplitWhereAnotherMeshIsBetween) {
    const auto glass = Paint({1, 1, 1, 0.5f}, true, true);
    // Shuffled depths; two balls at depths between the boxes.
    for (float z : {30.0f, 10.0f, 50.0f, 20.0f, 40.0f}) Show({0, 0, z}, box, glass);
    for (float z : {35.0f, 15.0f}) Show({0, 0, z}, ball, glass);
    const RenderFrame& frame = Frame();
    std::vector<float> depths;
    std::vector<const Mesh*> meshes;
    for (const engine::MeshBatch& batch : frame.transparent) {
        meshes.push_back(batch.mesh.get());
        for (uint32_t i = 0; i < batch.instanceCount; ++i) {
            depths.push_back(frame.instances[batch.firstInstance + i].model[3].z);
        }
    }
    EXPECT_EQ(depths, (std::vector<float>{50, 40, 35, 30, 20, 15, 10}));
    EXPECT_EQ(meshes, (std::vector<const Mesh*>{box.get(), ball.get(), box.get(), ball.get(), box.get()}));
}

TEST_F(RenderSystemTest, OpaqueMeshesComeNearToFarByBatchAndWithinEach) {
    // Shuffled depths and colours; the nearest ball lies in front of the nearest box.
    const Color colors[] = {kRed, kGreen, kBlue};
    int k = 0;
    for (float z : {30.0f, 10.0f, 50.0f, 20.0f, 40.0f}) Show({0, 0, z}, box, Paint(colors[k++ % 3]));
    for (float z : {35.0f, 8.0f, 25.0f}) Show({1, 0, z}, ball, Paint(colors[k++ % 3]));
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.opaque.size(), 2u);
    std::vector<float> depths;
    std::vector<const Mesh*> meshes;
    for (const engine::MeshBatch& batch : frame.opaque) {
        meshes.push_back(batch.mesh.get());
        for (uint32_t i = 0; i < batch.instanceCount; ++i) {
            depths.push_back(frame.instances[batch.firstInstance + i].model[3].z);
        }
    }
    EXPECT_EQ(meshes, (std::vector<const Mesh*>{ball.get(), box.get()}));
    EXPECT_EQ(depths, (std::vector<float>{8, 25, 35, 10, 20, 30, 40, 50}));
}

TEST_F(RenderSystemTest, OnlyWhatTheCameraCouldSeeIsGathered) {
    Show({0, 0, 10}, box, Paint(kRed));                    // the one that shows
    Show({0, 0, -10}, box, Paint(kRed));                   // behind the camera
    Show({200, 0, 10}, box, Paint(kRed));                  // far off to the side
    Show({0, 0, 10}, box, Paint(kRed))->SetActive(false);  // inactive
    Show({0, 0, 10}, box, Paint(kRed))->GetComponent<MeshRenderer>()->SetEnabled(false);
    Show({0, 0, 10}, nullptr, Paint(kRed));                         // no mesh
    Show({0, 0, 10}, std::make_shared<const Mesh>(), Paint(kRed));  // an empty mesh
    GameObject* parent = w.Create("Parent");
    Show({0, 0, 10}, box, Paint(kRed))->GetTransform()->SetParent(parent->GetTransform());
    parent->SetActive(false);  // below an inactive parent
    // A template's objects never show; the objects that survive scene loads do.
    GameObject* prefab = engine::CreateTemplate("Prefab");
    prefab->AddComponent<MeshRenderer>(box, Paint(kRed));
    GameObject* survivor = Show({1, 0, 10}, ball, Paint(kRed));
    engine::DontDestroyOnLoad(survivor);

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.opaque.size(), 2u);
    for (const engine::MeshBatch& batch : frame.opaque) EXPECT_EQ(batch.instanceCount, 1u);
    EXPECT_EQ(render->CulledCount(), 2);

    // A big object whose centre is behind the camera still reaches into the view.
    GameObject* wall = Show({0, 0, -5}, box, Paint(kBlue));
    wall->GetTransform()->SetLocalScale({40, 40, 40});
    EXPECT_EQ(Frame().opaque.size(), 2u);
    EXPECT_EQ(Frame().instances.size(), 3u);
}

TEST_F(RenderSystemTest, FogAndSkyComeFromTheActiveScene) {
    engine::SceneRenderSettings& settings = engine::RenderSettings::Active();
    settings.fog = true;
    settings.fogColor = {0.8f, 0.9f, 1, 1};
    settings.fogDensity = 0.05f;
    Show({0, 0, 50}, box, Paint(kRed));
    // exp(-0.05 * 150) is below 1/256: lost in the fog, left out.
    Show({0, 0, 150}, box, Paint(kRed));

    const RenderFrame& plain = Frame();
    EXPECT_TRUE(plain.fog);
    EXPECT_FLOAT_EQ(plain.fogDensity, 0.05f);
    EXPECT_EQ(plain.fogColor, settings.fogColor);
    // Without a sky material the sky is the fog's colour, and costs no draw call.
    EXPECT_FALSE(plain.GradientSky());
    EXPECT_EQ(plain.skyHorizon, settings.fogColor);
    EXPECT_EQ(plain.instances.size(), 1u);
    EXPECT_EQ(render->LastStats().drawCalls, 1);

    auto sky = Paint({0.2f, 0.4f, 1, 1}, false);
    sky->horizonColor = {0.9f, 0.95f, 1, 1};
    engine::RenderSettings::SetSkybox(sky);
    const RenderFrame& gradient = Frame();
    EXPECT_TRUE(gradient.GradientSky());
    EXPECT_EQ(gradient.skyZenith, sky->color);
    EXPECT_EQ(gradient.skyHorizon, sky->horizonColor);
    EXPECT_EQ(render->LastStats().drawCalls, 2) << "the sky, the box";

    settings.fog = false;
    EXPECT_FALSE(Frame().fog);
    EXPECT_EQ(Frame().instances.size(), 2u) << "nothing is lost without fog";
}

TEST_F(RenderSystemTest, TheFirstEnabledLightLightsTheFrame) {
    const RenderFrame& lit = Frame();
    EXPECT_NEAR(glm::length(lit.toLight - (-engine::Light::DefaultDirection())), 0, 1e-5)
        << "the default sun";

    GameObject* off = w.Create("Off");
    off->AddComponent<engine::Light>()->SetEnabled(false);
    GameObject* sun = w.Create("Sun");
    sun->GetTransform()->SetEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 2;
    light->ambientSky = kBlue;
    const RenderFrame& frame = Frame();
    EXPECT_NEAR(frame.toLight.y, 1, 1e-5);
    EXPECT_EQ(frame.lightColor, (Color{2, 1, 0.5f, 2}));
    EXPECT_EQ(frame.ambientSky, kBlue);
}

TEST_F(RenderSystemTest, AMorphedMeshIsDrawnAloneWithItsBlendedVertices) {
    auto neck = std::make_shared<Mesh>(engine::Primitives::Cylinder(0.5f, 2, 6));
    const int stretch = engine::Primitives::AddStretchBlendShape(*neck, "Stretch", {0, 1, 0}, 0, 3);
    std::vector<engine::SkinnedMeshRenderer*> skins;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        GameObject* character = w.Create("Character");
        character->GetTransform()->SetPosition({x, 0, 10});
        skins.push_back(character->AddComponent<engine::SkinnedMeshRenderer>(neck));
    }
    // Unmorphed, the three share one batch.
    const RenderFrame& still = Frame();
    ASSERT_EQ(still.opaque.size(), 1u);
    EXPECT_EQ(still.opaque[0].instanceCount, 3u);
    EXPECT_EQ(still.opaque[0].morphedVertices, nullptr);

    skins[1]->SetBlendShapeWeight(stretch, 50);
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.opaque.size(), 2u);
    const engine::MeshBatch* morphed = nullptr;
    for (const engine::MeshBatch& batch : frame.opaque) {
        if (batch.morphedVertices) morphed = &batch;
    }
    ASSERT_NE(morphed, nullptr);
    EXPECT_EQ(morphed->instanceCount, 1u);
    EXPECT_EQ(frame.instances[morphed->firstInstance].model[3].x, 0.0f);
    ASSERT_EQ(morphed->morphedVertices->size(), neck->vertices.size());
    float top = -1e9f;
    for (const Vec3& v : *morphed->morphedVertices) top = std::max(top, v.y);
    EXPECT_NEAR(top, 1 + 1.5f, 1e-5) << "the top half risen by half the shape's length";
}

// Records the order it was asked to paint in, and adds one textured quad.
class Painter : public engine::ScreenPainter {
public:
    Painter(std::vector<int>& log, int id, engine::TextureId texture)
        : log_(log), id_(id), texture_(texture) {}
    void PaintScreen(engine::ScreenDrawList& list) override {
        log_.push_back(id_);
        list.AddQuad({0, 0}, {10, 10}, {1, 1, 1, 1}, texture_);
    }

private:
    std::vector<int>& log_;
    int id_;
    engine::TextureId texture_;
};

TEST_F(RenderSystemTest, ScreenPaintersDrawAfterTheSceneInTheirOrder) {
    std::vector<int> log;
    const engine::TextureId font = render->Textures().Create(1, 1, {255, 255, 255, 255});
    Painter hud(log, 1, font), overlay(log, 2, engine::kWhiteTexture), back(log, 3, engine::kWhiteTexture),
        hudToo(log, 4, font);
    render->AddScreenPainter(&overlay, 10);
    render->AddScreenPainter(&hud);
    render->AddScreenPainter(&hudToo);
    render->AddScreenPainter(&back, -1);
    render->AddScreenPainter(&hud);  // once is enough
    Show({0, 0, 10}, box, Paint(kRed));
    const RenderFrame& frame = Frame();
    EXPECT_EQ(log, (std::vector<int>{3, 1, 4, 2}));
    // The two quads with the font texture in a row share a draw call.
    EXPECT_EQ(frame.screen.Commands().size(), 3u);
    EXPECT_EQ(render->LastStats().drawCalls, 1 + 3);

    render->RemoveScreenPainter(&overlay);
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<int>{3, 1, 4}));
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheSkyAndTheScreenAreDrawn) {
    Show({0, 0, 10}, box, Paint(kRed));
    engine::GameObject::FindWithTag("MainCamera")->SetActive(false);
    const RenderFrame& frame = Frame();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.opaque.empty());
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 1280);
}

TEST_F(RenderSystemTest, PlayingParticlesAreUnlitInstancesOfOneBatch) {
    GameObject* object = w.Create("Sparkles");
    object->GetTransform()->SetPosition({0, 0, 10});
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetBurst(0, {0, 25});
    particles->gravityModifier = 0;
    particles->Play();
    w.Step();
    const RenderFrame& frame = Frame();
    ASSERT_GT(particles->ParticleCount(), 0u);
    const std::vector<engine::MeshBatch>& batches = frame.opaque.empty() ? frame.transparent : frame.opaque;
    ASSERT_EQ(frame.opaque.size() + frame.transparent.size(), 1u);
    EXPECT_EQ(batches[0].instanceCount, particles->ParticleCount());
    EXPECT_FALSE(batches[0].lit);
    // Each particle is an instance at its place, of its size and colour (in batch order).
    for (const auto& p : particles->Particles()) {
        const auto begin = frame.instances.begin() + batches[0].firstInstance;
        const auto found = std::find_if(begin, begin + batches[0].instanceCount, [&](const auto& i) {
            return glm::distance(Vec3(i.model[3]), p.position) < 1e-4f &&
                   std::abs(i.model[0][0] - p.size) < 1e-4f && i.color == p.color;
        });
        EXPECT_NE(found, begin + batches[0].instanceCount);
    }
}

TEST_F(RenderSystemTest, EachLineSegmentIsABoxStretchedBetweenItsPoints) {
    auto* line = w.Create("Laser")->AddComponent<engine::LineRenderer>();
    const Vec3 points[] = {{0, 0, 10}, {0, 0, 14}, {3, 0, 14}};
    line->SetPositions(points);
    line->width = 0.2f;
    line->color = kRed;
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.opaque.size(), 1u);
    ASSERT_EQ(frame.opaque[0].instanceCount, 2u);
    EXPECT_FALSE(frame.opaque[0].lit);
    for (uint32_t i = 0; i < 2; ++i) {
        const engine::MeshInstance& segment = frame.instances[frame.opaque[0].firstInstance + i];
        EXPECT_EQ(segment.color, kRed);
        // The unit box's ends land on the points; its sides are the width.
        const Vec3 a = Vec3(segment.model * engine::Vec4(0, 0, -0.5f, 1));
        const Vec3 b = Vec3(segment.model * engine::Vec4(0, 0, 0.5f, 1));
        EXPECT_NEAR(glm::distance(a, points[i]) + glm::distance(b, points[i + 1]), 0, 1e-4f);
        EXPECT_NEAR(glm::length(Vec3(segment.model[0])), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::length(Vec3(segment.model[1])), 0.2f, 1e-4f);
    }
}

TEST_F(RenderSystemTest, TextMeshInFrontIsDrawnAroundItsScreenPointAndNotFromBehind) {
    engine::ui::UiPainter::Of(w.World());
    GameObject* label = w.Create("Label");
    label->GetTransform()->SetPosition({1, 0, 10});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetText("x2");
    text->size = 1;
    const RenderFrame& frame = Frame();
    ASSERT_EQ(render->SceneTexts().size(), 1u);
    const engine::SceneText& seen = render->SceneTexts()[0];
    const float tanHalf = std::tan(glm::radians(30.0f));
    EXPECT_NEAR(seen.pixelHeight, static_cast<float>(frame.height) / (2 * tanHalf * 10), 0.01f);
    EXPECT_GT(seen.center.x, static_cast<float>(frame.width) * 0.5f);  // right of the middle
    EXPECT_NEAR(seen.center.y, static_cast<float>(frame.height) * 0.5f, 0.01f);
    ASSERT_FALSE(frame.screen.Vertices().empty());
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : frame.screen.Vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, seen.center.x, seen.pixelHeight);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, seen.center.y, seen.pixelHeight);
    EXPECT_LE(hi.y - lo.y, seen.pixelHeight * 1.2f);

    label->GetTransform()->SetPosition({0, 0, -10});
    const RenderFrame& behind = Frame();
    EXPECT_TRUE(render->SceneTexts().empty());
    EXPECT_TRUE(behind.screen.Empty());
}

TEST(TextureStore, KeepsPixelsRefusesBadBuffersAndNeverRepeatsAVersion) {
    engine::TextureStore store;
    const engine::TextureId a = store.Create(2, 1, std::vector<uint8_t>(8, 200));
    ASSERT_NE(a, engine::kWhiteTexture);
    ASSERT_NE(store.Find(a), nullptr);
    EXPECT_EQ(store.Find(a)->width, 2);
    EXPECT_EQ(store.Find(engine::kWhiteTexture), nullptr);
    // Too few bytes for the size, or no size: plain white, nothing stored.
    EXPECT_EQ(store.Create(2, 2, std::vector<uint8_t>(8)), engine::kWhiteTexture);
    EXPECT_EQ(store.Create(0, 0, {}), engine::kWhiteTexture);
    EXPECT_FALSE(store.Update(a, 3, 3, std::vector<uint8_t>(8)));
    EXPECT_EQ(store.Count(), 1u);

    const uint64_t first = store.Find(a)->version;
    ASSERT_TRUE(store.Update(a, 1, 1, {1, 2, 3, 4}));
    EXPECT_GT(store.Find(a)->version, first);
    const uint64_t updated = store.Find(a)->version;
    // A destroyed texture's slot is reused under a version a back end has not seen.
    store.Destroy(a);
    EXPECT_EQ(store.Find(a), nullptr);
    EXPECT_FALSE(store.Update(a, 1, 1, {1, 2, 3, 4}));
    const engine::TextureId b = store.Create(1, 1, {9, 9, 9, 9});
    EXPECT_EQ(b, a);
    EXPECT_GT(store.Find(b)->version, updated);
    store.Destroy(12345);  // unknown: nothing happens
    EXPECT_EQ(store.Count(), 1u);
}

TEST(ScreenDrawList, QuadsJoinRunsOfOneTextureAndKeepTheirCorners) {
    engine::ScreenDrawList list;
    list.AddQuad({10, 20}, {30, 60}, kRed, 7, {0.25f, 0.5f}, {0.75f, 1});
    list.AddQuad({0, 0}, {1, 1}, kGreen, 7);
    list.AddQuad({0, 0}, {1, 1}, kBlue);
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].texture, 7u);
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    EXPECT_EQ(list.Commands()[1].firstIndex, 12u);
    // Corners bottom-left, bottom-right, top-right, top-left; v runs down the texture.
    const auto& v = list.Vertices();
    EXPECT_EQ(v[0].position, engine::Vec2(10, 20));
    EXPECT_EQ(v[0].uv, engine::Vec2(0.25f, 1));
    EXPECT_EQ(v[2].position, engine::Vec2(30, 60));
    EXPECT_EQ(v[2].uv, engine::Vec2(0.75f, 0.5f));
    EXPECT_EQ(v[3].uv, engine::Vec2(0.25f, 0.5f));
    // The second quad's indices point at its own vertices.
    EXPECT_EQ(list.Indices()[6], 4u);

    // Indices past the vertices given, or a partial triangle, never reach another element.
    const engine::ScreenVertex tri[3] = {};
    const uint32_t bad[] = {0, 1, 9, 2};
    list.AddTriangles(tri, bad);
    EXPECT_EQ(list.Indices().size(), 21u);
    EXPECT_EQ(list.Indices().back(), 12u + 0u);
}

}  // namespace
