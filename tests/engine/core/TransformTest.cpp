// Transform poses through parent chains, reparenting, the Euler-angle convention and LookAt.
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "VectorMatchers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

// Angles are equal when they name the same direction (359.9999 is 0).
::testing::AssertionResult SameAngles(Vec3 actual, Vec3 expected, float tolerance = 2e-3f) {
    for (int i = 0; i < 3; ++i) {
        // Signed wraps the difference into the range from -180 to 180, so 359.9999 against 0
        // differs by 0.0001 and not by nearly 360. The tolerance is in degrees.
        if (std::abs(math::Signed(actual[i] - expected[i])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "angles (" << actual.x << ", " << actual.y << ", " << actual.z << ") are not ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

bool SameRotation(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. For unit
    // quaternions a value near 1 means equal.
    return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

bool InRange(Vec3 degrees) {
    for (int i = 0; i < 3; ++i) {
        // The test is written as a negated range check so that NaN fails too, since comparisons
        // with NaN are false. Exactly 360 is out of range, as it must be reported as 0.
        if (!(degrees[i] >= 0 && degrees[i] < 360)) return false;
    }
    return true;
}

// A parent at (1, 2, 3) turned 90° about Y and scaled 2, a child one unit along the parent's
// right, turned 90° more and stretched along Y, and a grandchild one unit ahead of the child.
class Chain : public ::testing::Test {
protected:
    Chain() {
        parent->SetLocalPosition({1, 2, 3});
        parent->SetLocalEulerAngles({0, 90, 0});
        parent->SetLocalScale(Vec3(2));
        child->SetLocalPosition({1, 0, 0});
        child->SetLocalEulerAngles({0, 90, 0});
        child->SetLocalScale({1, 3, 1});
        grandchild->SetLocalPosition({0, 0, 1});
    }
    // Members are initialised in this order, before the constructor body runs: the world first,
    // then each transform after the one it hangs from. Moving a line up would use a member that is
    // not set yet.
    TestWorld w;
    Transform* parent = w.Create("P")->GetTransform();
    Transform* child = w.Create("C", parent)->GetTransform();
    Transform* grandchild = w.Create("G", child)->GetTransform();
};

TEST_F(Chain, WorldPoseComposesTheParents) {
    // The parent's quarter turn takes right (1, 0, 0) to (0, 0, -1) and its scale doubles it, so
    // the child is at (1, 2, 3 - 2). The child's world turn is 180°, so the grandchild lies
    // another 2 along -Z, at z = -1.
    EXPECT_TRUE(Near(child->Position(), {1, 2, 1}));
    EXPECT_TRUE(Near(grandchild->Position(), {1, 2, -1}));
    EXPECT_TRUE(Near(child->Forward(), {0, 0, -1}));
    EXPECT_TRUE(SameAngles(child->EulerAngles(), {0, 180, 0}));
    EXPECT_TRUE(SameAngles(child->LocalEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(child->LossyScale(), {2, 6, 2}));
    EXPECT_TRUE(Near(child->TransformPoint({0, 0, 1}), grandchild->Position()));
    EXPECT_TRUE(Near(child->InverseTransformPoint(grandchild->Position()), {0, 0, 1}));
}

TEST_F(Chain, MovingAnAncestorMovesTheDescendantsItWasAskedAboutBefore) {
    ASSERT_TRUE(Near(grandchild->Position(), {1, 2, -1}));  // poses computed and kept
    // Only the parent is touched, yet the grandchild two levels down must give up its kept pose.
    // With the parent at the origin the child is at z = -2 and the grandchild at z = -4.
    parent->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(grandchild->Position(), {0, 0, -4}));
    // With the parent unturned the child is at (2, 0, 0). Its own quarter turn makes its forward
    // +X, so the grandchild is 2 further along, at x = 4.
    parent->SetLocalRotation(Quat(1, 0, 0, 0));
    EXPECT_TRUE(Near(child->Position(), {2, 0, 0}));
    EXPECT_TRUE(Near(grandchild->Position(), {4, 0, 0}));
    // Stretching the child's Z by 3 under the parent's 2 puts the grandchild 6 away from the
    // child, at x = 8.
    child->SetLocalScale({1, 1, 3});
    EXPECT_TRUE(Near(grandchild->Position(), {8, 0, 0}));
}

TEST_F(Chain, SettingWorldValuesSolvesForTheLocalOnes) {
    grandchild->SetPosition({5, 5, 5});
    EXPECT_TRUE(Near(grandchild->Position(), {5, 5, 5}));
    // The parent is turned 90°, so a world rotation of zero needs a local one of -90°, reported as
    // 270. In the same way a world angle of 45 below needs 45 - 90 = -45, reported as 315.
    child->SetRotation(Quat(1, 0, 0, 0));
    EXPECT_TRUE(SameAngles(child->LocalEulerAngles(), {0, 270, 0}));
    EXPECT_TRUE(Near(child->Forward(), math::kForward));
    child->SetEulerAngles({0, 45, 0});
    EXPECT_TRUE(SameAngles(child->EulerAngles(), {0, 45, 0}));
    EXPECT_TRUE(SameAngles(child->LocalEulerAngles(), {0, 315, 0}));
}

TEST(Transform, SetParentKeepsEitherTheWorldPoseOrTheLocalValues) {
    struct Case {
        bool worldPositionStays;
        Vec3 position, localPosition, lossyScale;
        Vec3 forward;
    };
    // The new parent is at (5, 0, 0), turned 90° about Y, scaled 2; the object is at
    // (1, 1, 1), unturned, unscaled.
    const Case cases[] = {
        {true, {1, 1, 1}, {-0.5f, 0.5f, -2}, {1, 1, 1}, {0, 0, 1}},
        {false, {7, 2, -2}, {1, 1, 1}, {2, 2, 2}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world position stays" : "local values stay");
        TestWorld w;
        Transform* parent = w.Create("P")->GetTransform();
        parent->SetPosition({5, 0, 0});
        parent->SetEulerAngles({0, 90, 0});
        parent->SetLocalScale(Vec3(2));
        Transform* t = w.Create("X")->GetTransform();
        t->SetPosition({1, 1, 1});
        // Reading the position first means that a pose has already been worked out, so a stale one
        // would show after the change of parent.
        ASSERT_TRUE(Near(t->Position(), {1, 1, 1}));

        // Keeping the world pose, the offset (-4, 1, 1) is turned back to (-1, 1, -4) and halved
        // to (-0.5, 0.5, -2). Keeping the local values, (1, 1, 1) is doubled, turned to (2, 2, -2)
        // and moved by 5 to (7, 2, -2).
        t->SetParent(parent, c.worldPositionStays);
        EXPECT_EQ(t->Parent(), parent);
        EXPECT_EQ(parent->ChildCount(), 1u);
        EXPECT_TRUE(Near(t->Position(), c.position));
        EXPECT_TRUE(Near(t->LocalPosition(), c.localPosition));
        EXPECT_TRUE(Near(t->LossyScale(), c.lossyScale));
        EXPECT_TRUE(Near(t->Forward(), c.forward));

        // The position is read before detaching because it differs between the two cases, and
        // leaving the parent has to preserve whichever one is in effect.
        const Vec3 before = t->Position();
        t->SetParent(nullptr);  // keeps the world pose by default
        EXPECT_EQ(t->Parent(), nullptr);
        EXPECT_EQ(parent->ChildCount(), 0u);
        EXPECT_TRUE(Near(t->Position(), before));
        EXPECT_TRUE(Near(t->LossyScale(), c.lossyScale));
    }
}

// The names of a transform's children, in their order, through each way of reading them.
std::string ChildNames(const Transform* t) {
    std::string names;
    // The names are gathered once by index and once through Children(). If the two disagree, the
    // returned string holds both, so the comparison in the test fails and shows each order.
    for (size_t i = 0; i < t->ChildCount(); ++i) names += t->GetChild(i)->GetGameObject()->Name();
    std::string listed;
    for (const Transform* child : t->Children()) listed += child->GetGameObject()->Name();
    return names == listed ? names : names + " but listed " + listed;
}

TEST(Transform, ChildrenKeepTheirOrderAsOthersLeaveAndJoin) {
    // Children a..f of P; the steps move some away (to Q, to the root, or destroyed) and some
    // back, reading the order between the steps or only at the end.
    struct Case {
        const char* steps;  // per letter: '>' moves it to Q, '^' to the root, 'x' destroys it, '<' back to P
        std::string p, q;
    };
    const Case cases[] = {
        {"a> c> f>", "bde", "acf"},    {"b^ b< a^", "cdefb", ""}, {"f> e> d> a<", "abc", "fed"},
        {"c> c< c> c<", "abdefc", ""}, {"bx dx e>", "acf", "e"},  {"a> b> c> d> e> f>", "", "abcdef"},
    };
    for (const Case& c : cases) {
        // Each script runs twice, so the final order must be the same whether the list was read
        // after every step or several changes piled up unread. For "b^ b< a^" it goes acdef,
        // acdefb, cdefb: a child that returns joins at the end.
        for (const bool readBetween : {false, true}) {
            SCOPED_TRACE(std::string(c.steps) + (readBetween ? ", read between the steps" : ""));
            TestWorld w;
            Transform* p = w.Create("P")->GetTransform();
            Transform* q = w.Create("Q")->GetTransform();
            std::map<char, engine::GameObject*> child;
            for (const char name : std::string("abcdef")) child[name] = w.Create(std::string(1, name), p);
            const std::string steps = c.steps;
            // A step takes two characters and a space, hence the stride of 3. The bound i + 1
            // makes sure that the action character exists, as the last step has no space after it.
            for (size_t i = 0; i + 1 < steps.size(); i += 3) {
                engine::GameObject* o = child[steps[i]];
                switch (steps[i + 1]) {
                    case '>':
                        o->GetTransform()->SetParent(q);
                        break;
                    case '^':
                        o->GetTransform()->SetParent(nullptr);
                        break;
                    case '<':
                        // For a child that never left, as in the last step of "f> e> d> a<", this
                        // sets the parent it already has, and the expected "abc" shows that it
                        // keeps its place.
                        o->GetTransform()->SetParent(p);
                        break;
                    case 'x':
                        engine::Destroy(o);
                        // The frame lets the removal go through before the next step. The map
                        // still holds the old pointer afterwards, so a script must not name a
                        // destroyed letter again.
                        w.Step();
                        break;
                }
                if (readBetween) (void)p->Children();
            }
            EXPECT_EQ(ChildNames(p), c.p);
            EXPECT_EQ(ChildNames(q), c.q);
            EXPECT_EQ(p->ChildCount(), c.p.size());
            // Only the letters expected under P are looked up, which also keeps the pointers of
            // destroyed children from being used.
            for (const char name : c.p) EXPECT_EQ(p->Find(std::string(1, name)), child[name]->GetTransform());
        }
    }
}

TEST(Euler, AnglesApplyZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, math::kForward, {1, 0, 0}},
        {{90, 0, 0}, math::kForward, {0, -1, 0}},  // positive X pitches the nose down
        {{0, 0, 90}, math::kRight, {0, 1, 0}},
        {{0, -90, 0}, math::kForward, {-1, 0, 0}},
        {{0, 450, 0}, math::kForward, {1, 0, 0}},
        // Orders tell apart: Y before X would give (1, 0, 0), Y before Z (0, 0, -1),
        // X before Z (0, 1, 0).
        {{90, 90, 0}, math::kForward, {0, -1, 0}},
        {{0, 90, 90}, math::kRight, {0, 1, 0}},
        {{90, 0, 90}, math::kRight, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        // For {90, 90, 0} the pitch comes first and takes forward to (0, -1, 0), which the turn
        // about Y leaves alone. For {90, 0, 90} the roll takes right to (0, 1, 0) and the pitch
        // then takes that to (0, 0, 1).
        EXPECT_TRUE(Near(math::FromEuler(c.euler) * c.in, c.out));
    }
}

TEST(Euler, ReportedAnglesAreIn0To360AndNameTheSameRotation) {
    struct Case {
        Vec3 set;
        Vec3 reported;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 400, 370}, {10, 40, 10}},
        {{-89.5f, 720.25f, -359}, {270.5f, 0.25f, 1}},
        {{89, 0, 0}, {89, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 359.5f}, {0, 0, 359.5f}},
        {{1e-4f, -1e-4f, 0}, {1e-4f, 359.9999f, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // past straight down: the same pose, turned about
        {{90, 30, 20}, {90, 10, 0}},    // straight down: the roll folds into the yaw
        {{-90, 30, 20}, {270, 50, 0}},  // straight up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "set " << c.set.x << ", " << c.set.y << ", " << c.set.z);
        const Quat q = math::FromEuler(c.set);
        const Vec3 reported = math::ToEuler(q);
        EXPECT_TRUE(InRange(reported)) << reported.x << ", " << reported.y << ", " << reported.z;
        // At a pitch of 90 or 270, yaw and roll turn about the same line, so just one combined
        // angle can be told: 30 - 20 = 10 looking straight down and 30 + 20 = 50 looking straight
        // up, with the roll reported as 0.
        EXPECT_TRUE(SameAngles(reported, c.reported));
        // The reported angles may differ from those set, as {120, 0, 0} comes back as {60, 180,
        // 180}, so the round trip is judged by the rotation and not by the numbers.
        EXPECT_TRUE(SameRotation(math::FromEuler(reported), q));
    }
}

TEST(Euler, AngleHelpersWrap) {
    struct Case {
        float degrees, repeated, signedAngle;
    };
    const Case cases[] = {
        {0, 0, 0},       {360, 0, 0},      {-90, 270, -90}, {450, 90, 90},
        {180, 180, 180}, {181, 181, -179}, {-720, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Repeat360 gives values from 0 up to but not including 360, and Signed keeps 180 as it is
        // but turns 181 into -179.
        EXPECT_FLOAT_EQ(math::Repeat360(c.degrees), c.repeated);
        EXPECT_FLOAT_EQ(math::Signed(c.degrees), c.signedAngle);
    }
    // Floats near 360 are about 3e-5 apart, so simply adding 360 to -1e-7 rounds to 360 itself,
    // which is outside the range.
    const float tiny = math::Repeat360(-1e-7f);
    EXPECT_TRUE(tiny >= 0 && tiny < 360) << tiny;
}

TEST(Transform, LookAtPointsForwardAtTheTargetInWorldSpace) {
    struct Case {
        Vec3 target;
        Vec3 forward;
    };
    const Case cases[] = {
        {{1, 0, 5}, {0, 0, 1}},
        {{4, 0, 1}, {1, 0, 0}},
        {{-2, 0, -2}, glm::normalize(Vec3(-3, 0, -3))},
        {{1, 3, 4}, glm::normalize(Vec3(0, 3, 3))},
        {{1, 9, 1}, {0, 1, 0}},  // straight up: up cannot stay up, forward still points there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "target " << c.target.x << ", " << c.target.y << ", " << c.target.z);
        TestWorld w;
        Transform* parent = w.Create("P")->GetTransform();
        // The parent is turned about all three axes, so writing the world-space look rotation
        // straight into the local one would point the object the wrong way.
        parent->SetEulerAngles({10, 70, 30});
        Transform* t = w.Create("X", parent)->GetTransform();
        t->SetPosition({1, 0, 1});
        t->LookAt(c.target);
        EXPECT_TRUE(Near(t->Forward(), c.forward));
        // With forward straight up there is no level way to hold the right axis, so the roll
        // checks are skipped. The steepest other case has a forward y of about 0.71 and is still
        // checked.
        if (std::abs(c.forward.y) < 0.9f) {
            EXPECT_NEAR(glm::dot(t->Right(), math::kUp), 0, 1e-4f) << "no roll";
            // A level right axis would also fit an object hanging upside down, so the up axis has
            // to point upwards as well.
            EXPECT_GT(t->Up().y, 0);
        }
    }
}

}  // namespace
