// The fading panel on its own: fades over fadeTime, a Show that cancels a fade-out, a Hide
// that always takes its full time, and panels used before they were ever active.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/CanvasGroupUI.h"

namespace {

// Steps a fading panel frame by frame and checks its alpha and whether its object is active. Show
// and Hide start a fade that later frames carry out, and a new call takes over from the alpha
// reached. A finished Hide also deactivates the object. The fixture starts with an active panel at
// alpha 0.
class FadingPanel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* object = w.Create("Panel");
        group = object->AddComponent<engine::ui::CanvasGroup>();
        group->SetAlpha(0);
        panel = object->AddComponent<CanvasGroupUI>();
        w.Step();
    }
    float Alpha() const { return group->Alpha(); }
    bool Active() const { return panel->GetGameObject()->ActiveSelf(); }

    TestWorld w;  // 60 frames a second; fadeTime 0.2 s is 12 frames
    engine::ui::CanvasGroup* group = nullptr;
    CanvasGroupUI* panel = nullptr;
};

TEST_F(FadingPanel, ShowFadesInOverFadeTime) {
    EXPECT_EQ(panel->fadeTime, 0.2f);
    panel->Show();
    w.Step(6);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    w.Step(6);
    // An exact comparison: the fade has to end on 1 itself, not near it.
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(FadingPanel, AShowDuringAFadeOutCancelsItAndFadesBackUpFromThere) {
    group->SetAlpha(1);
    panel->Hide();
    w.Step(6);
    const float reached = Alpha();
    ASSERT_NEAR(reached, 0.5f, 0.01f);
    panel->Show();
    EXPECT_EQ(Alpha(), reached) << "no jump";
    // Far longer than a fade, so a hide that was still running would have deactivated the panel by
    // now.
    w.Simulate(1.0);
    EXPECT_TRUE(Active());
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(FadingPanel, AHideDuringAFadeInFadesDownFromTheAlphaReached) {
    panel->Show();
    w.Step(3);
    const float reached = Alpha();
    panel->Hide();
    EXPECT_EQ(Alpha(), reached);
    w.Step(6);
    // A fade takes the full fadeTime from any alpha: from about 0.25, half the time leads to about
    // 0.125.
    EXPECT_NEAR(Alpha(), reached / 2, 0.01f);
    w.Step(7);
    EXPECT_FALSE(Active());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(FadingPanel, AHideAtAlphaZeroStillWaitsTheFadeTime) {
    panel->Hide();
    // 11 frames are 0.18 s and 13 are 0.22 s, on either side of fadeTime.
    w.Step(11);
    EXPECT_TRUE(Active()) << "0.18 s after the hide";
    w.Step(2);
    EXPECT_FALSE(Active());
}

TEST(FadingPanelNeverActive, ShowAndHideWorkOnAPanelThatWasNeverActive) {
    TestWorld w;
    engine::GameObject* object = w.Create("Panel");
    // Deactivated before the components are added, so the panel has not been active when Hide and
    // Show reach it.
    object->SetActive(false);
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    auto* panel = object->AddComponent<CanvasGroupUI>();
    panel->Hide();  // hidden already: nothing to fade
    w.Step();
    EXPECT_FALSE(object->ActiveSelf());
    panel->Show();
    w.Simulate(0.5);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 1.0f);
}

}  // namespace
