// The character templates: their looks, what an instance refers to, standing and walking on a
// track, the body animation, the neck stretch and the ragdoll.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/Characters.h"
#include "content/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneOffsets.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "player/CameraLookAtScript.h"
#include "player/PlayerMovementController.h"
#include "player/PlayerSkinController.h"

namespace {

using content::CharacterParts;
using engine::GameObject;
using engine::Vec3;

// A leg swings to both sides of its rest pose, so the angle is read with a sign. The walk test
// adds the left and right leg and expects 0, which holds only if a swing the other way reads as,
// say, -25 and not as 335.
float SignedX(const engine::Transform* bone) {
    return engine::math::Signed(bone->LocalEulerAngles().x);
}

// Looks the bone up by its path below the character's root, so the same name works on a template
// and on a clone. A missing bone gives null: the template test checks for that, while the other
// tests use the result directly.
engine::Transform* Bone(const CharacterParts& parts, std::string_view name) {
    return parts.root->GetTransform()->Find(content::BonePath(name));
}

// The highest point of a mesh as its renderer shows it now (local space).
float Top(engine::SkinnedMeshRenderer* renderer) {
    // Starts below any real vertex, so the first one replaces it. A mesh without vertices would
    // return -1e9.
    float top = -1e9f;
    for (const Vec3& v : renderer->BlendedVertices()) top = std::max(top, v.y);
    return top;
}

// A world with the character templates and a long static track whose top is y = 0 (x -3..3,
// z -5..45).
class Characters : public ::testing::Test {
protected:
    void SetUp() override {
        templates = content::BuildCharacterTemplates();
        GameObject* track = w.Create("Track");
        // The box is centred on its object: 1 high at y = -0.5 puts the top at 0, and 50 long at z
        // = 20 reaches from 20 - 25 to 20 + 25. There is no Rigidbody, so the track stays put.
        track->GetTransform()->SetPosition({0, -0.5f, 20});
        track->AddComponent<engine::BoxCollider>()->size = {6, 1, 50};
    }

    // A character spawned at `position`, standing still as it waits for the first swipe.
    CharacterParts Spawn(size_t which, Vec3 position = Vec3(0)) {
        // The quaternion is written w first, so (1, 0, 0, 0) is no rotation and the character
        // faces along +z. An index past the last template throws.
        GameObject* character = engine::Instantiate(templates.at(which), position, engine::Quat(1, 0, 0, 0));
        w.Step();  // starts it
        CharacterParts parts = content::FindCharacterParts(*character);
        // The movement script is switched off only after the first step, so it has already
        // started. A test that wants the character to walk must switch it on again.
        parts.movement->SetEnabled(false);
        return parts;
    }

    TestWorld w;
    // Built anew by SetUp for each test, so a change one test makes to a template does not reach
    // the next.
    std::vector<GameObject*> templates;
};

TEST_F(Characters, ThreeTemplatesOfOneSkeletonWithTheirOwnLooks) {
    // Other tests use templates 1 and 2 by number, so fewer than three would break them too.
    ASSERT_GE(templates.size(), 3u);
    std::set<std::string> names;
    std::vector<std::vector<engine::Color>> bodyColours, hairColours;
    for (GameObject* character : templates) {
        SCOPED_TRACE(character->Name());
        names.insert(character->Name());
        const CharacterParts parts = content::FindCharacterParts(*character);
        EXPECT_TRUE(character->CompareTag("Player"));
        EXPECT_EQ(character->Layer(), content::kPlayerLayer) << "corner triggers count this layer";
        for (const char* bone : {"Hips", "Spine", "Chest", "Neck", "Head", "UpperArm.L", "LowerArm.L",
                                 "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R", "UpperLeg.L", "LowerLeg.L",
                                 "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R"}) {
            EXPECT_TRUE(Bone(parts, bone)) << bone;
        }
        // These stop the test when a part is missing, because the lines below dereference them.
        ASSERT_TRUE(parts.ringsHolder && parts.cameraLookAt && parts.rootCollider && parts.rootBody);
        EXPECT_TRUE(parts.ringsHolder->IsChildOf(parts.neck));
        // The collider's lower end lies at the root's own height. The root's y is therefore the
        // height of the feet, which is what the walking test compares with the track's top at 0.
        EXPECT_FLOAT_EQ(parts.rootCollider->center.y - parts.rootCollider->height / 2, 0) << "on the feet";
        EXPECT_TRUE(parts.rootBody->useGravity);
        EXPECT_FALSE(parts.rootBody->isKinematic);

        // The ragdoll waits: limbs moved by the animation, without contacts.
        ASSERT_EQ(parts.ragdollBodies.size(), 10u);
        // Both lists are read with the same index below, so entry i must be the body and the
        // collider of one limb.
        ASSERT_EQ(parts.ragdollColliders.size(), 10u);
        for (size_t i = 0; i < parts.ragdollBodies.size(); ++i) {
            ASSERT_TRUE(parts.ragdollBodies[i] && parts.ragdollColliders[i]) << i;
            // Kinematic, without contacts and with the collider off is the waiting state. The
            // ragdoll test checks that ChangeRagdollActivity(true) turns the kinematic flag and
            // the collider round.
            EXPECT_TRUE(parts.ragdollBodies[i]->isKinematic);
            EXPECT_FALSE(parts.ragdollBodies[i]->detectCollisions);
            EXPECT_FALSE(parts.ragdollColliders[i]->Enabled());
            EXPECT_FALSE(parts.ragdollColliders[i]->GetGameObject()->CompareTag("Player"))
                << "a fallen limb must not trigger the player's volumes again";
        }

        // Several hair and body looks, each with the neck stretch.
        ASSERT_GE(parts.hairs.size(), 2u);
        ASSERT_GE(parts.bodies.size(), 2u);
        std::set<const engine::Mesh*> meshes;
        for (auto* renderer : parts.hairs) meshes.insert(renderer->SharedMesh().get());
        for (auto* renderer : parts.bodies) meshes.insert(renderer->SharedMesh().get());
        // The set drops repeated pointers, so the sizes agree only if no two renderers share a
        // mesh. Two hairs on one mesh would make it one smaller.
        EXPECT_EQ(meshes.size(), parts.hairs.size() + parts.bodies.size());
        for (const engine::Mesh* mesh : meshes) {
            // The stretch is set by index and not by name, so the shape must sit at the same index
            // in every hair and body mesh.
            EXPECT_EQ(mesh->GetBlendShapeIndex(content::kNeckStretchShape), content::kNeckStretchShapeIndex)
                << mesh->name;
            // The looks are coloured per vertex, so a mesh needs exactly one colour for each of
            // its vertices.
            EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << mesh->name;
        }
        // Only the first body and first hair of each template are kept for the comparison after
        // the loop.
        bodyColours.push_back(parts.bodies[0]->SharedMesh()->colors);
        hairColours.push_back(parts.hairs[0]->SharedMesh()->colors);

        // Wired for the run.
        ASSERT_TRUE(parts.movement && parts.collector && parts.skin && parts.animator && parts.boneOffsets);
        // The references stored in the components must be the very objects FindCharacterParts
        // finds. The instance test repeats this on a clone, where a reference could still point
        // into the template.
        EXPECT_EQ(parts.movement->BodyAnimator.Get(), parts.animator);
        EXPECT_EQ(parts.movement->bodyOffset.Get(), parts.boneOffsets);
        EXPECT_EQ(parts.boneOffsets->offsets.at(0).bone.Get(), parts.spine) << "the lean turns the spine";
        EXPECT_EQ(parts.movement->actualRigidbody.Get(), parts.rootBody);
        EXPECT_EQ(parts.movement->actualCollider.Get(), parts.rootCollider);
        EXPECT_EQ(parts.movement->Collector(), parts.collector);
        EXPECT_EQ(parts.collector->CameraLookAt(), parts.cameraLookAt);
        // -1 means that no look has been chosen yet. Spawning has to replace it, since the
        // instance test then uses hairIndex as a position in the list of hairs.
        EXPECT_EQ(parts.skin->hairIndex, -1) << "a random look per spawn";
        EXPECT_EQ(parts.skin->bodyIndex, -1);
    }
    EXPECT_EQ(names.size(), templates.size());
    // Compares each pair once: with three templates these are 0-1, 0-2 and 1-2.
    for (size_t a = 0; a < templates.size(); ++a) {
        for (size_t b = a + 1; b < templates.size(); ++b) {
            EXPECT_NE(bodyColours[a], bodyColours[b]) << "every template dresses differently";
            EXPECT_NE(hairColours[a], hairColours[b]);
        }
    }
}

TEST_F(Characters, AnInstanceRefersToItsOwnPartsAndShowsOneLook) {
    // The template's parts are kept next to the clone's, so the test can show that the two do not
    // share bodies and that the template's pose stays untouched.
    const CharacterParts original = content::FindCharacterParts(*templates[1]);
    const CharacterParts parts = Spawn(1);
    GameObject* root = parts.root;
    ASSERT_NE(root, templates[1]);
    // A null reference counts as outside the clone, so a lost reference fails the check instead of
    // crashing it.
    auto inClone = [&](const engine::Component* c) {
        return c && c->GetTransform()->IsChildOf(root->GetTransform());
    };

    PlayerMovementController* movement = parts.movement;
    EXPECT_EQ(movement->BodyAnimator.Get(), parts.animator);
    EXPECT_EQ(movement->bodyOffset.Get(), parts.boneOffsets);
    EXPECT_EQ(movement->FKOffset.Get(), parts.boneOffsets);
    EXPECT_EQ(parts.boneOffsets->offsets.at(0).bone.Get(), parts.spine);
    ASSERT_EQ(movement->ragdollRigidbodies.size(), parts.ragdollBodies.size());
    for (size_t i = 0; i < parts.ragdollBodies.size(); ++i) {
        EXPECT_EQ(movement->ragdollRigidbodies[i].Get(), parts.ragdollBodies[i]);
        EXPECT_EQ(movement->ragdollColliders[i].Get(), parts.ragdollColliders[i]);
        EXPECT_TRUE(inClone(parts.ragdollBodies[i]));
        EXPECT_NE(parts.ragdollBodies[i], original.ragdollBodies[i]);
    }
    EXPECT_EQ(movement->actualCollider.Get(), parts.rootCollider);
    EXPECT_EQ(movement->Collector(), parts.collector);
    EXPECT_EQ(parts.collector->CameraLookAt(), parts.cameraLookAt);
    EXPECT_TRUE(inClone(parts.cameraLookAt));
    // The clone stands at y = 0, so the world height of the look-at point is also its height above
    // the feet.
    EXPECT_NEAR(parts.cameraLookAt->Position().y, content::kLookAtHeight, 1e-5) << "at the head";

    // One hair and one body of the clone's own show.
    int hairsShown = 0, bodiesShown = 0;
    for (auto* hair : parts.hairs) {
        EXPECT_TRUE(inClone(hair));
        // The flag adds 0 or 1. Every look stays in the list and the ones not chosen are inactive,
        // so the sum must come to 1.
        hairsShown += hair->GetGameObject()->ActiveInHierarchy();
    }
    for (auto* body : parts.bodies) bodiesShown += body->GetGameObject()->ActiveInHierarchy();
    EXPECT_EQ(hairsShown, 1);
    EXPECT_EQ(bodiesShown, 1);
    EXPECT_EQ(parts.skin->CurrentHairMesh(), parts.hairs.at(parts.skin->hairIndex));

    // The animator moves the clone's bones, never the template's.
    parts.animator->SetBool(content::kWalkParameter, true);
    w.Simulate(0.3);
    // Only the size of the swing matters here, as the leg may be on either side of its rest pose
    // at this moment.
    EXPECT_GT(std::abs(SignedX(Bone(parts, "UpperLeg.L"))), 5);
    // Compared exactly: nothing may have written to the template's bone, so it still holds the
    // unrotated pose.
    EXPECT_EQ(Bone(original, "UpperLeg.L")->LocalRotation(), engine::Quat(1, 0, 0, 0));
    parts.movement->PlayDanceAnimation();
    // One step lets the dance clip play on the bones, so that a bone path it cannot find would
    // already be in the log when the counts are read.
    w.Step();
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 0u) << "every clip finds its bones";
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error), 0u);
}

TEST_F(Characters, StandsOnTheTrackAndWalksAlongIt) {
    // The templates take turns on one track. For the first three, 2 * (which % 3) - 2 gives x =
    // -2, 0 and 2, all within the track's -3..3.
    for (size_t which = 0; which < templates.size(); ++which) {
        SCOPED_TRACE(templates[which]->Name());
        // Dropped from a little above: it lands and rests with its feet on the top.
        const CharacterParts parts = Spawn(which, {2.0f * static_cast<float>(which % 3) - 2, 0.5f, 0});
        // One second covers the drop of 0.5 and the landing. The half second after it shows that
        // the height no longer changes.
        w.Simulate(1.0);
        const Vec3 standing = parts.root->GetTransform()->Position();
        EXPECT_NEAR(standing.y, 0, 0.02);
        w.Simulate(0.5);
        EXPECT_NEAR(parts.root->GetTransform()->Position().y, standing.y, 1e-3) << "at rest";

        // The first swipe: it walks forward on the track at its speed, the legs stepping.
        parts.movement->ChangeWalkingState(true);
        parts.movement->SetEnabled(true);
        // Both extremes start at the rest angle 0, so passing 20 and -20 below proves a real swing
        // to each side.
        float leftMost = 0, leftLeast = 0;
        for (int frame = 0; frame < 60; ++frame) {
            w.Step();
            const float left = SignedX(Bone(parts, "UpperLeg.L"));
            EXPECT_NEAR(left + SignedX(Bone(parts, "UpperLeg.R")), 0, 1e-2)
                << "the legs swing against each other";
            leftMost = std::max(leftMost, left);
            leftLeast = std::min(leftLeast, left);
        }
        EXPECT_TRUE(parts.animator->IsInState(content::kWalkState));
        EXPECT_GT(leftMost, 20);
        EXPECT_LT(leftLeast, -20);
        const Vec3 walked = parts.root->GetTransform()->Position();
        // The 60 steps make up one second, so the distance covered can be compared with the speed
        // directly.
        EXPECT_NEAR(walked.z - standing.z, parts.movement->ForwardSpeed(), 0.1);
        EXPECT_NEAR(walked.y, 0, 0.02) << "still on the track";

        parts.movement->ChangeWalkingState(false);
        // The animator needs a step to act on the changed parameter before its state is read.
        w.Step();
        EXPECT_TRUE(parts.animator->IsInState(content::kIdleState));
        engine::Destroy(parts.root);
        // Lets the world finish the removal before the next character is spawned on the same
        // track.
        w.Step();
    }
}

TEST_F(Characters, TheWinDanceRaisesTheArmsAndKeepsPlaying) {
    const CharacterParts parts = Spawn(0);
    parts.movement->ChangeWalkingState(true);
    w.Step();
    parts.movement->PlayDanceAnimation();
    // 0.25 has an exact binary value, so this makes ten rounds, and the pose is checked every
    // quarter second for 2.5 seconds.
    for (double t = 0; t < 2.5; t += 0.25) {
        w.Simulate(0.25);
        SCOPED_TRACE(t);
        ASSERT_TRUE(parts.animator->IsInState(content::kDanceState));
        for (const char* side : {".L", ".R"}) {
            // Hand and shoulder are compared in world space, so the bend of the elbow and the turn
            // of the chest are already included.
            const float hand = Bone(parts, std::string("Hand") + side)->Position().y;
            EXPECT_GT(hand, Bone(parts, std::string("UpperArm") + side)->Position().y) << side << " hand up";
        }
    }
    // The same call brings a walking character back to idle, as the walking test shows. From the
    // dance it must have no effect.
    parts.movement->ChangeWalkingState(false);
    w.Step();
    EXPECT_TRUE(parts.animator->IsInState(content::kDanceState)) << "only a new level ends the dance";
}

// The collector's default weight step (5.3375 per ring) lifts head and hair by one ring spacing
// per ring and leaves the torso where it is.
TEST_F(Characters, TheNeckStretchLiftsHeadAndHairByTheRingSpacing) {
    const CharacterParts parts = content::FindCharacterParts(*templates[2]);
    for (engine::SkinnedMeshRenderer* mesh :
         {parts.bodies[0], parts.bodies[1], parts.hairs[0], parts.hairs[2]}) {
        SCOPED_TRACE(mesh->SharedMesh()->name);
        const float top = Top(mesh);
        const std::vector<Vec3> rest = mesh->BlendedVertices();
        const int rings = 10;
        // The first ring adds no lift, so ten rings count nine times: the weight is 5.3375 * 9 =
        // 48.0375 and the top must rise by nine ring spacings.
        mesh->SetBlendShapeWeight(content::kNeckStretchShapeIndex, 5.3375f * (rings - 1));
        EXPECT_NEAR(Top(mesh) - top, content::kRingSpacing * (rings - 1), 1e-4);
        const std::vector<Vec3> stretched = mesh->BlendedVertices();
        for (size_t i = 0; i < rest.size(); ++i) {
            // Below the neck's foot (the rings holder) nothing moves.
            if (rest[i].y < parts.ringsHolder->LocalPosition().y + parts.neck->LocalPosition().y) {
                // Compared exactly, because a vertex the shape does not move must come out
                // unchanged and not merely close.
                EXPECT_EQ(stretched[i], rest[i]);
            }
        }
        mesh->SetBlendShapeWeight(content::kNeckStretchShapeIndex, 0);
    }
}

TEST_F(Characters, TheRagdollFallsApartAndComesToRestOnTheTrack) {
    const CharacterParts parts = Spawn(1);
    w.Simulate(0.5);
    // Read after half a second of standing, so the fall is measured from the settled pose and not
    // from the spawn.
    const float chestBefore = parts.chest->Position().y;
    parts.movement->ChangeRagdollActivity(true);
    // The root collider surrounds the limbs and the animator would go on writing the bones' pose,
    // so both must be off before the limbs can fall freely.
    EXPECT_FALSE(parts.rootCollider->Enabled());
    EXPECT_FALSE(parts.animator->Enabled());
    // Limbs never turn: the ones stacked on a round top slide off it before they settle.
    auto limbPositions = [&] {
        std::vector<Vec3> at;
        for (auto* body : parts.ragdollBodies) at.push_back(body->GetTransform()->Position());
        return at;
    };
    bool resting = false;
    // Gives the limbs up to ten seconds and stops early once they lie still. Comparing positions a
    // whole second apart also catches a slow slide that a single frame would hide.
    for (int second = 0; second < 10 && !resting; ++second) {
        const std::vector<Vec3> before = limbPositions();
        w.Simulate(1.0);
        const std::vector<Vec3> after = limbPositions();
        // Starts as true and is combined with each limb, so one limb that moved 0.001 or more
        // keeps the loop waiting.
        resting = true;
        for (size_t i = 0; i < after.size(); ++i)
            resting = resting && glm::distance(before[i], after[i]) < 1e-3f;
    }
    EXPECT_TRUE(resting) << "the limbs came to rest";
    for (size_t i = 0; i < parts.ragdollColliders.size(); ++i) {
        SCOPED_TRACE(parts.ragdollColliders[i]->GetGameObject()->Name());
        EXPECT_TRUE(parts.ragdollColliders[i]->Enabled());
        EXPECT_FALSE(parts.ragdollBodies[i]->isKinematic);
        // The lowest point of each limb may sink at most 0.02 below the track's top at 0, which
        // leaves room for the small overlap of a resting contact.
        EXPECT_GT(parts.ragdollColliders[i]->WorldBounds().min.y, -0.02) << "on the track, not through it";
    }
    EXPECT_LT(parts.chest->Position().y, chestBefore - 0.02) << "it collapsed";
    EXPECT_LT(Bone(parts, "LowerArm.L")->Position().y, 0.6f) << "the arms dropped to the track";
}

}  // namespace
