// Blend shapes: weights 0..100 morph a mesh's vertices; each renderer keeps its own weights.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Vec3;

// Two vertices; "neck" lifts both (the second twice as far), "wide" has an offset for the
// first vertex only.
std::shared_ptr<Mesh> NeckMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Body";
    mesh->vertices = {{0, 1, 0}, {1, 1, 0}};
    mesh->blendShapes.push_back({"neck", {{0, 1, 0}, {0, 2, 0}}, {}});
    // One offset for two vertices: a shape may list fewer offsets than the mesh has vertices, and
    // the rest stay where they are.
    mesh->blendShapes.push_back({"wide", {{2, 0, 0}}, {}});
    return mesh;
}

TEST(BlendShape, WeightsMorphTheVerticesByTheirShareOfTheFullOffset) {
    struct Case {
        const char* what;
        std::vector<float> weights;
        Vec3 first, second;
    };
    // Each result is the vertex plus weight / 100 times its offset, summed over the shapes. For
    // {100, 50} the first vertex is (0, 1, 0) + (0, 1, 0) + half of (2, 0, 0), giving (1, 2, 0). A
    // weight list shorter than the shape list leaves the remaining shapes at 0.
    const Case cases[] = {
        {"no weights", {}, {0, 1, 0}, {1, 1, 0}},
        {"0: the plain mesh", {0, 0}, {0, 1, 0}, {1, 1, 0}},
        {"50: half the offset", {50, 0}, {0, 1.5f, 0}, {1, 2, 0}},
        {"100: the full offset", {100}, {0, 2, 0}, {1, 3, 0}},
        {"beyond 100 it grows on", {250}, {0, 3.5f, 0}, {1, 6, 0}},
        {"shapes add up; a short one moves what it covers", {100, 50}, {1, 2, 0}, {1, 3, 0}},
    };
    const auto mesh = NeckMesh();
    ASSERT_EQ(mesh->GetBlendShapeIndex("wide"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("nose"), -1);
    // Shared by all cases, so BlendedVertices has to replace the previous contents; appending
    // would fail the size check from the second case on.
    std::vector<Vec3> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mesh->BlendedVertices(c.weights, out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0], c.first);
        EXPECT_EQ(out[1], c.second);
    }
}

TEST(BlendShape, ARendererKeepsItsOwnWeightsAndWarnsAboutShapesItsMeshLacks) {
    TestWorld w;
    engine::GameObject* character = engine::CreateTemplate("Character");
    auto* body = character->AddComponent<SkinnedMeshRenderer>(NeckMesh());
    body->SetBlendShapeWeight(0, 50);

    auto* clone = engine::Instantiate(character)->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->SharedMesh(), body->SharedMesh()) << "the mesh is shared";
    EXPECT_EQ(clone->GetBlendShapeWeight(0), 50) << "the weights are copied";
    clone->SetBlendShapeWeight(0, 100);
    EXPECT_EQ(body->GetBlendShapeWeight(0), 50);
    // The second vertex starts at y = 1 with a full offset of 2: weight 100 gives 3 on the clone,
    // while the original at 50 still gives 2.
    EXPECT_EQ(clone->BlendedVertices()[1], Vec3(1, 3, 0));
    EXPECT_EQ(body->BlendedVertices()[1], Vec3(1, 2, 0));

    // The mesh has shapes 0 and 1, so 2 is just past the end, and -1 is what GetBlendShapeIndex
    // returns for an unknown name.
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        engine::Debug::Clear();
        clone->SetBlendShapeWeight(index, 10);
        EXPECT_EQ(clone->GetBlendShapeWeight(index), 0);
        // One warning from the setter and one from the getter.
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 2u);
    }
    // A renderer with no mesh has no shapes to weigh; it must accept the call and yield no
    // vertices.
    auto* bare = w.Create("Hair")->AddComponent<SkinnedMeshRenderer>();
    bare->SetBlendShapeWeight(1, 10);
    EXPECT_TRUE(bare->BlendedVertices().empty());
}

}  // namespace
