// Layout of anchored elements on the reference screen and on other screens.
#include <cmath>

#include <gtest/gtest.h>

#include "UiKit.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::Rect;
using engine::ui::RectTransform;

void ExpectRect(const Rect& expected, const Rect& actual, const std::string& what) {
    constexpr float kEps = 1e-3f;
    EXPECT_NEAR(expected.x, actual.x, kEps) << what;
    EXPECT_NEAR(expected.y, actual.y, kEps) << what;
    EXPECT_NEAR(expected.width, actual.width, kEps) << what;
    EXPECT_NEAR(expected.height, actual.height, kEps) << what;
}

TEST(CanvasTest, ScaleFactorMatchesWidthHeightOrABlend) {
    struct Case {
        int width, height;
        float match;
        float scale;
    } const cases[] = {
        {720, 1280, 0, 1},             // the reference screen
        {1080, 2340, 0, 1.5f},         // a 9:19.5 phone, matching its width
        {1080, 2340, 1, 1.828125f},    // the same, matching its height
        {360, 640, 0, 0.5f},           // a small window
        {1080, 1280, 0.5f, 1.22474f},  // half way between 1.5 and 1 on a log scale
    };
    for (const Case& c : cases) {
        uikit::UiScene ui(c.width, c.height);
        ui.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(c.scale, ui.canvas->ScaleFactor(), 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        const Vec2 size = ui.canvas->Size();
        EXPECT_NEAR(c.width / c.scale, size.x, 1e-2f);
        EXPECT_NEAR(c.height / c.scale, size.y, 1e-2f);
    }
}

// Each element is laid out on the reference screen and on a 1080 x 2340 phone, where the
// canvas (matching the width) is 720 x 1560 units at 1.5 pixels per unit.
TEST(RectTransformTest, AnchoredElementsOnTheReferenceScreenAndATallerOne) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        bool inPanel;  // child of the inset panel (stretched with 20-unit margins)
        Rect at720x1280;
        Rect at1080x2340;  // reference units
    } const cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         false,
         {260, 590, 200, 100},
         {260, 730, 200, 100}},
        {"top-left corner button",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -20},
         {120, 120},
         false,
         {20, 1140, 120, 120},
         {20, 1420, 120, 120}},
        {"bar along the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {0, 80},
         false,
         {0, 30, 720, 80},
         {0, 30, 720, 80}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         false,
         {20, 20, 680, 1240},
         {20, 20, 680, 1520}},
        {"pivot at the right edge",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0.5f},
         {0, 0},
         {200, 100},
         false,
         {160, 590, 200, 100},
         {160, 730, 200, 100}},
        {"top-right of the panel",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         true,
         {640, 1200, 50, 50},
         {640, 1480, 50, 50}},
        {"left half of the panel",
         {0, 0},
         {0.5f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         true,
         {20, 20, 340, 1240},
         {20, 20, 340, 1520}},
    };
    for (const Case& c : cases) {
        uikit::UiScene ui;
        RectTransform* panel = RectTransform::Create("Panel", ui.canvas->GetTransform());
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({-40, -40});
        RectTransform* rect =
            RectTransform::Create(c.what, c.inPanel ? panel->GetTransform() : ui.canvas->GetTransform());
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.position);
        ExpectRect(c.at720x1280, rect->ReferenceRect(), std::string(c.what) + " at 720x1280");
        ExpectRect(c.at720x1280, rect->ScreenRect(), std::string(c.what) + " in pixels at 720x1280");

        // The screen changes under a laid-out UI: the rectangles follow at once.
        ASSERT_TRUE(engine::Screen::SetSize(1080, 2340));
        ExpectRect(c.at1080x2340, rect->ReferenceRect(), std::string(c.what) + " at 1080x2340");
        const Rect& r = c.at1080x2340;
        ExpectRect({r.x * 1.5f, r.y * 1.5f, r.width * 1.5f, r.height * 1.5f}, rect->ScreenRect(),
                   std::string(c.what) + " in pixels at 1080x2340");
        // The object's world position is its pivot in screen pixels.
        const Vec3 pivot = rect->GetTransform()->Position();
        const Rect screen = rect->ScreenRect();
        EXPECT_NEAR(screen.x + c.pivot.x * screen.width, pivot.x, 1e-3f) << c.what;
        EXPECT_NEAR(screen.y + c.pivot.y * screen.height, pivot.y, 1e-3f) << c.what;
    }
}

TEST(RectTransformTest, TransformScaleShrinksAboutThePivotAndHitsFollow) {
    uikit::UiScene ui;
    RectTransform* hand = ui.Element("Hand", ui.canvas, 100, 100, 200, 100);
    hand->GetTransform()->SetLocalScale(Vec3(0.5f));
    ExpectRect({100, 100, 100, 50}, hand->ScreenRect(), "half size from the bottom-left pivot");
    EXPECT_TRUE(hand->ContainsScreenPoint({190, 140}));
    EXPECT_FALSE(hand->ContainsScreenPoint({250, 140}));
    // Scaled away entirely: nothing left to hit, and no division by zero.
    hand->GetTransform()->SetLocalScale(Vec3(0, 1, 1));
    EXPECT_FALSE(hand->ContainsScreenPoint({100, 120}));
}

TEST(RectTransformTest, PivotMovesTheRectAndTransformMovesTheAnchoredPosition) {
    uikit::UiScene ui;
    RectTransform* hand = RectTransform::Create("Hand", ui.canvas->GetTransform());
    hand->SetSizeDelta({200, 100});
    // The pivot stays at the anchored position: a pivot at the left edge puts the rect to
    // the right of the centre.
    hand->SetPivot({0, 0.5f});
    EXPECT_FLOAT_EQ(360, hand->ScreenRect().x);

    // A tween that moves the Transform moves the element; the layout keeps the move.
    hand->GetTransform()->SetLocalPosition({50, 20, 0});
    EXPECT_EQ(Vec2(50, 20), hand->AnchoredPosition());
    ui.w.Step();  // the canvases' layout in phase 2
    EXPECT_EQ(Vec3(50, 20, 0), hand->GetTransform()->LocalPosition());
    hand->SetSizeDelta({300, 100});
    EXPECT_EQ(Vec2(50, 20), hand->AnchoredPosition());
    EXPECT_FLOAT_EQ(410, hand->ScreenRect().x);
}

}  // namespace
