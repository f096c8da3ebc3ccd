// Items and chains: handles shared by copies, Then, resuming stopped items, start values read
// at build time, and what ends a chain.
#include <algorithm>

#include <gtest/gtest.h>

#include "UtilTestSupport.h"
#include "engine/core/GameObject.h"
#include "util/CoroutineTemplate.h"

using Axis = CoroutineTemplate::Axis;
using engine::Vec3;

namespace {

// A 0 -> 1 float tween over 0.1 s (6 frames) as a chain step, logging "<name>" and "<name>.end".
CoroutineChainItem StepTween(Host* host, CallLog& log, const std::string& name, bool head) {
    return CoroutineTemplate::LerpCoroutine(host, head, 0.1f, 0.0f, 1.0f, log.Values(name),
                                            log.Action(name + ".end"));
}

}  // namespace

TEST_F(UtilTest, CopiesOfAnItemNameTheSameRunButATaggedCopyIsANewItem) {
    CoroutineItem item = CoroutineTemplate::WaitAndDoCoroutine(host, 1.0f, log.Action("a"));
    const CoroutineItem alias = item;
    EXPECT_TRUE(alias.SameItem(item));
    EXPECT_EQ(alias.Coroutine(), item.Coroutine());
    EXPECT_TRUE(item.Coroutine());

    const CoroutineItem fresh(item, CoroutineItem::kSameRoutine);
    EXPECT_FALSE(fresh.SameItem(item));
    EXPECT_FALSE(fresh.Coroutine()) << "the running handle is not copied";
    EXPECT_EQ(fresh.Host(), host);
    EXPECT_EQ(fresh.GetRoutine(), item.GetRoutine());
    CoroutineItem(fresh).Stop();  // stops nothing: the fresh item never ran
    w.Simulate(2.0);
    EXPECT_EQ(log.Of("a").size(), 1u);
}

TEST_F(UtilTest, ThenRunsEachStepAfterThePreviousOneHasFinished) {
    CoroutineChainItem head = StepTween(host, log, "a", true);
    const CoroutineChainItem last =
        head.Then(StepTween(host, log, "b", false)).Then(StepTween(host, log, "c", false));
    w.Step(40);
    ASSERT_EQ(log.Of("a.end").size(), 1u);
    ASSERT_EQ(log.Of("b.end").size(), 1u);
    ASSERT_EQ(log.Of("c.end").size(), 1u);
    // A step's routine ends one (zero) interval after its onEnd: the next frame.
    EXPECT_EQ(log.FramesOf("b").front(), log.FramesOf("a.end")[0] + 1);
    EXPECT_EQ(log.FramesOf("c").front(), log.FramesOf("b.end")[0] + 1);
    EXPECT_EQ(log.calls.back().what, "c.end");
    // The links, seen from both ends.
    ASSERT_TRUE(last.ParrentCoroutine());
    ASSERT_TRUE(head.NextCoroutine());
    EXPECT_TRUE(head.NextCoroutine()->NextCoroutine()->SameItem(last));
    EXPECT_FALSE(last.NextCoroutine());
}

TEST_F(UtilTest, AChainWhoseHeadIsNotStartedWaitsForStart) {
    CoroutineChainItem head = StepTween(host, log, "a", false);
    head.Then(StepTween(host, log, "b", false));
    w.Step(30);
    EXPECT_TRUE(log.calls.empty());
    // Seen as a plain item (as lists of items keep them), it still starts as a chain.
    CoroutineItem asItem = head;
    asItem.Start();
    EXPECT_EQ(log.calls.size(), 1u) << "the first value comes inside Start";
    w.Step(30);
    EXPECT_EQ(log.Of("b.end").size(), 1u);
}

TEST_F(UtilTest, StartingARunningChainStepAgainDoesNotHurryTheNextStep) {
    CoroutineChainItem head = StepTween(host, log, "a", true);
    head.Then(StepTween(host, log, "b", false));
    w.Step(2);
    head.Start();
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
    w.Step(30);
    EXPECT_EQ(log.Of("b.end").size(), 1u);
    EXPECT_EQ(log.FramesOf("b").front(), log.FramesOf("a.end")[0] + 1);
}

TEST_F(UtilTest, ThenOnStartedItemsResumesThemWhereTheyStopped) {
    // A wait-then-act whose wait began, and a tween already under way, are both put behind a
    // 0.2 s head: they stop now and go on from their point when their turn comes.
    CoroutineChainItem head = CoroutineTemplate::LerpCoroutine(host, true, 0.2f, 0.0f, 1.0f,
                                                               log.Values("head"), log.Action("head.end"));
    CoroutineItem wait = CoroutineTemplate::WaitAndDoCoroutine(host, 0.5f, log.Action("act"));
    CoroutineItem tween = CoroutineTemplate::LerpCoroutine(host, 1.0f, 0.0f, 1.0f, log.Values("tween"));
    w.Step(6);
    const float tweenBefore = log.Of("tween").back().value;
    head.Then(wait).Then(tween);
    w.Step(30);  // past the 0.5 s at which the wait would have ended on its own
    const int headEnd = log.FramesOf("head.end").at(0);
    EXPECT_EQ(log.FramesOf("act"), std::vector<int>{headEnd + 1}) << "the begun wait counts as over";
    const std::vector<Call> tweenCalls = log.Of("tween");
    auto resumed =
        std::find_if(tweenCalls.begin(), tweenCalls.end(), [&](const Call& c) { return c.frame > 6; });
    ASSERT_NE(resumed, tweenCalls.end());
    EXPECT_EQ(resumed->frame, headEnd + 1);
    EXPECT_NEAR(resumed->value, tweenBefore + kDt, 1e-5f) << "one frame on from where it stopped, not from 0";
}

TEST_F(UtilTest, ChainedScaleStartsFromTheScaleReadWhenItWasBuilt) {
    engine::Transform* t = host->GetTransform();
    std::vector<float> seen;  // the scale's x after every frame's routines
    host->onUpdate = [&] { seen.push_back(t->LocalScale().x); };
    CoroutineChainItem grow = CoroutineTemplate::ScaleTo(host, true, {2, 2, 2}, 0.1f, Axis::ALL);
    grow.Then(CoroutineTemplate::ScaleTo(host, false, {3, 3, 3}, 0.1f, Axis::ALL));
    w.Step(30);
    EXPECT_EQ(t->LocalScale(), Vec3(3, 3, 3));
    // Updates run before routines: the frame after grow's end shows 2 (reached only at its
    // end), the one after that the second step's first value, which starts from 1 (read when
    // it was built), not from 2.
    const auto grown = std::find(seen.begin(), seen.end(), 2.0f);
    ASSERT_NE(grown, seen.end());
    ASSERT_NE(grown + 1, seen.end());
    EXPECT_EQ(*(grown + 1), 1.0f);
}

TEST(CoroutineChainItem, TheEndOfTheHostOrAStopEndsThePendingSteps) {
    struct Case {
        const char* what;
        std::function<void(Host*, CoroutineChainItem&)> end;
    };
    const Case cases[] = {
        {"host destroyed", [](Host* h, CoroutineChainItem&) { engine::Destroy(h->GetGameObject()); }},
        {"host deactivated and activated again",
         [](Host* h, CoroutineChainItem&) {
             h->GetGameObject()->SetActive(false);
             h->GetGameObject()->SetActive(true);
         }},
        {"head stopped", [](Host*, CoroutineChainItem& head) { head.Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallLog log;
        TestWorld w;
        auto* host = w.Create("Host")->AddComponent<Host>();
        w.Step();
        CoroutineChainItem head = StepTween(host, log, "a", true);
        CoroutineChainItem second = head.Then(StepTween(host, log, "b", false));
        second.Then(StepTween(host, log, "c", false));
        w.Step(3);
        c.end(host, head);
        w.Step(60);
        EXPECT_TRUE(log.Of("a.end").empty());
        EXPECT_TRUE(log.Of("b").empty());
        EXPECT_TRUE(log.Of("c").empty());
    }
}
