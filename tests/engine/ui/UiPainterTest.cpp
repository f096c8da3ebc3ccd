// The UI's drawing: where images and labels land on the screen, with what colour, which
// parts of filled images show, and what is left out.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPainter.h"

namespace {

using engine::Vec2;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Rect;
using engine::ui::TextAlignment;

// A fresh box is inverted, with min at 1e9 and max at -1e9, so the first point added sets both
// corners and no flag for "empty" is needed. A box that was given no point stays inverted, which
// is why the tests check that there are quads before they measure one.
struct Box {
    Vec2 min{1e9f};
    Vec2 max{-1e9f};
    void Add(Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// The bounding boxes of the quads of a list, in the order drawn (AddQuad adds four vertices).
std::vector<Box> Quads(const engine::ScreenDrawList& list) {
    std::vector<Box> out;
    // Writing the bound as i + 3 < size keeps the unsigned arithmetic from wrapping on an empty
    // list. The grouping by four holds only for shapes drawn as quads; the radial fills are
    // measured with TriangleArea instead.
    for (size_t i = 0; i + 3 < list.Vertices().size(); i += 4) {
        Box b;
        for (size_t k = 0; k < 4; ++k) b.Add(list.Vertices()[i + k].position);
        out.push_back(b);
    }
    return out;
}

// Adds half the absolute cross product of two edges for each index triple. Taking the absolute
// value makes the winding irrelevant, but triangles that overlap are counted twice, so the sum
// equals the visible area only for a shape cut into disjoint pieces.
float TriangleArea(const engine::ScreenDrawList& list) {
    float area = 0;
    const auto& v = list.Vertices();
    const auto& ix = list.Indices();
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        const Vec2 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Gathers anew on each call, so a property changed just before shows up without stepping the
// world. The result refers into what the render system hands out: read it, or copy it with Quads,
// before painting again.
const engine::ScreenDrawList& Painted(uikit::UiScene& ui) {
    return engine::RenderSystem::Of(ui.w.World()).Gather().screen;
}

Image* AddImage(engine::ui::RectTransform* rect, std::string sprite = "") {
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    return image;
}

TEST(UiPainter, AnchoredImagesLandAtTheirScreenRectsAtAnySize) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{720, 1280}, Case{405, 720}, Case{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        uikit::UiScene ui(c.width, c.height);
        // Pixels per reference unit while the canvas matches the width of the screen: 1, 0.5625
        // and 1.5 for the three cases.
        const float s = static_cast<float>(c.width) / 720;
        const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
        // The lower half, stretched.
        auto* band = engine::ui::RectTransform::Create("Band", ui.canvas->GetTransform());
        // The anchors alone span the full width and the lower half, and the zero size delta adds
        // nothing to them, so the band needs no scale in the expectations below.
        band->SetAnchors({0, 0}, {1, 0.5f});
        band->SetSizeDelta({0, 0});
        AddImage(band);
        // A 100 x 100 icon 60 units in from the top-right corner.
        auto* icon = engine::ui::RectTransform::Create("Icon", ui.canvas->GetTransform());
        // Neither size nor pivot is set, so the expectations lean on the defaults: 100 x 100 units
        // with the pivot in the centre. With the centre 60 units in from the corner, the edges lie
        // 10 and 110 units in.
        icon->SetAnchors({1, 1}, {1, 1});
        icon->SetAnchoredPosition({-60, -60});
        AddImage(icon, "icon_settings");

        const std::vector<Box> quads = Quads(Painted(ui));
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_NEAR(quads[0].min.x, 0, 0.01f);
        EXPECT_NEAR(quads[0].min.y, 0, 0.01f);
        EXPECT_NEAR(quads[0].max.x, W, 0.01f);
        EXPECT_NEAR(quads[0].max.y, H * 0.5f, 0.01f);
        // On the 1080 x 2340 screen the left edge is 1080 - 110 * 1.5 = 915 and the top edge is
        // 2340 - 10 * 1.5 = 2325.
        EXPECT_NEAR(quads[1].min.x, W - 110 * s, 0.01f);
        EXPECT_NEAR(quads[1].max.y, H - 10 * s, 0.01f);
        EXPECT_NEAR(quads[1].max.x - quads[1].min.x, 100 * s, 0.01f);
        // The icon is textured from the atlas; the plain band is not.
        const auto& commands = Painted(ui).Commands();
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(commands[0].texture, engine::kWhiteTexture);
        EXPECT_NE(commands[1].texture, engine::kWhiteTexture);
    }
}

TEST(UiPainter, LabelGlyphsLieInTheRectAndFollowTheAlignment) {
    ASSERT_TRUE(engine::ui::Font::Default().Loaded());
    uikit::UiScene ui(360, 640);  // half the reference: a 40-unit line is 20 pixels
    auto* rect = ui.Element("Text", ui.canvas, 100, 200, 400, 200);
    auto* label = rect->GetGameObject()->AddComponent<Label>();
    label->SetText("Level 12");
    label->fontSize = 40;
    const Rect r = rect->ScreenRect();  // 50, 100, 200 x 100 pixels

    struct Case {
        TextAlignment alignment;
        int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
    };
    for (const Case c : {Case{TextAlignment::UpperLeft, 0, 0}, Case{TextAlignment::MiddleCenter, 1, 1},
                         Case{TextAlignment::LowerRight, 2, 2}, Case{TextAlignment::UpperCenter, 1, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // The one label is reused, and changing its alignment is enough for the next paint to
        // place the glyphs again.
        label->alignment = c.alignment;
        const std::vector<Box> glyphs = Quads(Painted(ui));
        ASSERT_EQ(glyphs.size(), 7u);  // the blank adds none
        Box all;
        for (const Box& g : glyphs) {
            all.Add(g.min);
            all.Add(g.max);
        }
        EXPECT_GE(all.min.x, r.x - 0.01f);
        EXPECT_LE(all.max.x, r.x + r.width + 0.01f);
        EXPECT_GE(all.min.y, r.y - 0.01f);
        EXPECT_LE(all.max.y, r.y + r.height + 0.01f);
        // The 40-unit font is 20 pixels here. The lower bound catches text drawn far too small,
        // the upper one text that ignored the canvas scale and came out 40 pixels high, or text
        // that wrapped onto a second line.
        EXPECT_GT(all.max.y - all.min.y, 10);  // letters about a line high
        EXPECT_LT(all.max.y - all.min.y, 21);
        // The gaps between the ink and the four sides of the rectangle. Screen y grows upwards, so
        // r.y is the bottom edge and the upper gap is measured from r.y + r.height.
        const float left = all.min.x - r.x, right = r.x + r.width - all.max.x;
        const float bottom = all.min.y - r.y, top = r.y + r.height - all.max.y;
        if (c.column == 0) {
            EXPECT_LT(left, 3);
        }
        if (c.column == 1) {
            EXPECT_NEAR(left, right, 3);
        }
        if (c.column == 2) {
            EXPECT_LT(right, 3);
        }
        // The vertical tolerance is wider than the horizontal one because a line keeps room above
        // and below its letters. The rows still can't be confused: ink under 21 pixels high in a
        // 100-pixel rectangle, with under 6 above it, leaves more than 73 below.
        if (c.row == 0) {
            EXPECT_LT(top, 6);
        }
        if (c.row == 1) {
            EXPECT_NEAR(top, bottom, 6);
        }
        if (c.row == 2) {
            EXPECT_LT(bottom, 6);
        }
    }
}

TEST(UiPainter, CyrillicTextHasEveryGlyph) {
    const engine::ui::Font& font = engine::ui::Font::Default();
    ASSERT_TRUE(font.Loaded());
    const std::string text = "Провайдер не выбран! Так это не работает";
    std::vector<engine::ui::GlyphQuad> quads;
    // Layout returns how many characters it found no glyph for, so 0 means the whole text is
    // covered.
    EXPECT_EQ(font.Layout(text, 36, {0, 0, 2000, 100}, TextAlignment::MiddleCenter, quads), 0);
    const std::u32string points = engine::ui::Font::Decode(text);
    // Decode counts characters, not bytes: 33 Cyrillic letters of two bytes each, six spaces and
    // an exclamation mark are 73 bytes but 40 characters. Without the spaces, 34 quads are
    // expected.
    EXPECT_EQ(points.size(), 40u);
    EXPECT_EQ(quads.size(),
              points.size() - static_cast<size_t>(std::count(points.begin(), points.end(), U' ')));
    // Two lines: the second below the first.
    quads.clear();
    // The line break yields no quad, so six glyphs remain and index 3 is the first letter of the
    // second line.
    font.Layout("Так\nэто", 36, {0, 0, 400, 400}, TextAlignment::UpperLeft, quads);
    ASSERT_EQ(quads.size(), 6u);
    // With y growing upwards the second line has smaller values. The boxes of the two lines may
    // overlap by up to 8 units, but the top of the second must be more than 30 below the top of
    // the first.
    EXPECT_GT(quads[0].min.y, quads[3].max.y - 8);
    EXPECT_LT(quads[3].max.y, quads[0].max.y - 30);
    // Too wide for its rectangle: it wraps between words, every line inside and centred.
    quads.clear();
    const float width = font.LineWidth(text, 36);
    // A rectangle of 0.6 of the measured line width can't hold the text on one line, yet two lines
    // of it have room to spare.
    const Rect narrow{100, 0, width * 0.6f, 400};
    EXPECT_EQ(font.Layout(text, 36, narrow, TextAlignment::MiddleCenter, quads), 0);
    EXPECT_EQ(quads.size(),
              points.size() - static_cast<size_t>(std::count(points.begin(), points.end(), U' ')));
    // Seeded the wrong way round so that the first quad replaces both; top is the largest y,
    // bottom the smallest.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& q : quads) {
        EXPECT_GE(q.min.x, narrow.x - 0.5f);
        EXPECT_LE(q.max.x, narrow.x + narrow.width + 0.5f);
        top = std::max(top, q.max.y);
        bottom = std::min(bottom, q.min.y);
    }
    // At size 36 the ink must span more than 56 and less than 76 units: too much for one line, too
    // little for a third.
    EXPECT_GT(top - bottom, 36 + 20);  // two lines
    EXPECT_LT(top - bottom, 36 * 2 + 4);
    // A character outside the atlas counts as missing, a broken byte too.
    quads.clear();
    // The literal is split because a hex escape takes every hex digit that follows, so a "b"
    // straight after \xAD would become part of the escape. The three bytes after "a" form one
    // character and count once; \xFF can't occur in UTF-8 and counts once too. That makes 2
    // missing, while "a" and "b" still get their quads.
    EXPECT_EQ(font.Layout("a\xE4\xB8\xAD"
                          "b\xFF",
                          36, {0, 0, 400, 100}, TextAlignment::MiddleLeft, quads),
              2);
    EXPECT_EQ(quads.size(), 2u);
}

TEST(UiPainter, AMissingFontWarnsAndDrawsNoText) {
    // Empties the log first, so that the count of entries below covers this test alone.
    engine::Debug::Clear();
    engine::ui::Font font;
    EXPECT_FALSE(font.Load("/nonexistent/NoSuchFont.ttf"));
    EXPECT_FALSE(font.Loaded());
    std::vector<engine::ui::GlyphQuad> quads;
    // Without a loaded font the result is 0, not the number of characters: nothing is laid out, so
    // nothing is reported missing. The single log entry expected below also shows that Layout adds
    // no warning to the one from Load.
    EXPECT_EQ(font.Layout("Level 1", 36, {0, 0, 400, 100}, TextAlignment::MiddleCenter, quads), 0);
    EXPECT_TRUE(quads.empty());
    ASSERT_EQ(engine::Debug::Entries().size(), 1u);
    EXPECT_NE(engine::Debug::Entries()[0].text.find("NoSuchFont.ttf"), std::string::npos);
}

TEST(UiPainter, GroupAlphaAndTintReachTheVertexColours) {
    uikit::UiScene ui;
    auto* panel = ui.Element("Panel", ui.canvas, 0, 0, 720, 1280);
    panel->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);
    Image* image = AddImage(ui.Element("Box", panel, 10, 10, 100, 100));
    image->SetColor({1, 0.5f, 0, 0.8f});
    const auto& vertices = Painted(ui).Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    for (const auto& v : vertices) {
        // The group's 0.5 times the image's own 0.8 gives 0.4. Green stays at 0.5, so the alpha
        // isn't multiplied into the colour channels.
        EXPECT_FLOAT_EQ(v.color.a, 0.4f);
        EXPECT_FLOAT_EQ(v.color.g, 0.5f);
    }
}

TEST(UiPainter, FilledImagesShowTheirFill) {
    uikit::UiScene ui;
    // On the reference screen one unit is one pixel, so the bar covers x from 100 to 300 and y
    // from 100 to 200, with its centre at (200, 150).
    Image* image = AddImage(ui.Element("Bar", ui.canvas, 100, 100, 200, 100), "circle");
    image->type = engine::ui::ImageType::Filled;
    image->SetFillAmount(0.5f);

    image->fillMethod = engine::ui::FillMethod::Horizontal;
    std::vector<Box> q = Quads(Painted(ui));
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].min.x, 100);
    EXPECT_FLOAT_EQ(q[0].max.x, 200);
    // Half the texture too.
    const auto& v = Painted(ui).Vertices();
    Vec2 uv0, uv1;
    ASSERT_TRUE(engine::ui::Icons::Atlas().Find("circle", uv0, uv1));
    // The largest u must be the middle of the sprite's span in the atlas. A fill cuts the picture
    // off; if it squeezed the whole sprite into half the width, the largest u would be uv1.x.
    const float maxU = std::max({v[0].uv.x, v[1].uv.x, v[2].uv.x, v[3].uv.x});
    EXPECT_NEAR(maxU, (uv0.x + uv1.x) * 0.5f, 1e-5f);

    image->fillMethod = engine::ui::FillMethod::Vertical;
    // What an origin number means depends on the fill method. Here 1 fills from the top, so half
    // of a bar from 100 to 200 shows as 150 to 200; in the radial case below the top is 2.
    image->fillOrigin = 1;
    q = Quads(Painted(ui));
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].min.y, 150);
    EXPECT_FLOAT_EQ(q[0].max.y, 200);

    // A quarter, clockwise from the top: the top-right quarter of the rectangle.
    image->fillMethod = engine::ui::FillMethod::Radial360;
    image->fillOrigin = 2;
    image->SetFillAmount(0.25f);
    const engine::ScreenDrawList& radial = Painted(ui);
    // A radial fill is measured by area and by where its vertices lie, since its outline need not
    // be a rectangle. A quarter of 200 x 100 is 5000 square pixels.
    EXPECT_NEAR(TriangleArea(radial), 200 * 100 * 0.25f, 1);
    for (const auto& vertex : radial.Vertices()) {
        EXPECT_GE(vertex.position.x, 200 - 0.01f);
        EXPECT_GE(vertex.position.y, 150 - 0.01f);
    }
    // Lines from the centre to the corners and edge middles cut the rectangle into eight triangles
    // of 2500 each, and 0.625 covers five of them, 12500. So the sweep has to follow the
    // rectangle's proportions: a true 225-degree turn would meet the bottom edge at x = 150 and
    // cover only 11250.
    image->SetFillAmount(0.625f);  // ends at the bottom-left corner
    EXPECT_NEAR(TriangleArea(Painted(ui)), 200 * 100 * 0.625f, 1);

    // Nothing filled means no geometry at all, not a quad of zero width.
    image->SetFillAmount(0);
    EXPECT_TRUE(Painted(ui).Empty());
}

TEST(UiPainter, InactiveAndDisabledGraphicsAreLeftOutAndOrderFollowsTheHierarchy) {
    uikit::UiScene ui;
    // Each element has a width of its own, so the list of widths tells both which ones were drawn
    // and in what order. The 10 of the hidden branch and the 20 of the disabled image must not
    // appear.
    auto* hidden = ui.Element("Hidden", ui.canvas, 0, 0, 10, 10);
    AddImage(ui.Element("UnderHidden", hidden, 0, 0, 10, 10));
    hidden->GetGameObject()->SetActive(false);
    AddImage(ui.Element("Disabled", ui.canvas, 0, 0, 20, 20))->SetEnabled(false);
    auto* back = ui.Element("Back", ui.canvas, 0, 0, 30, 30);
    AddImage(back);
    AddImage(ui.Element("Child", back, 0, 0, 40, 40));
    AddImage(ui.Element("Front", ui.canvas, 0, 0, 50, 50));
    // A second canvas over the first.
    auto* over = ui.MakeCanvas("Over", 5);
    AddImage(ui.Element("OnTop", over, 0, 0, 60, 60));

    std::vector<float> widths;
    for (const Box& b : Quads(Painted(ui))) widths.push_back(b.max.x - b.min.x);
    // A child follows its parent (40 after 30), a later sibling follows the whole earlier branch
    // (50), and the canvas with the higher sorting order comes last (60). Exact comparison works
    // because the scale is 1.
    EXPECT_EQ(widths, (std::vector<float>{30, 40, 50, 60}));

    over->GetGameObject()->SetActive(false);
    EXPECT_EQ(Quads(Painted(ui)).size(), 3u);
}

TEST(UiPainter, EveryIconIsAShapeAndUnknownSpritesArePlain) {
    for (const char* name : {"settings", "sound_on", "sound_off", "vibration_on", "vibration_off", "hand",
                             "circle", "star", "stage_marker", "restart", "diamond", "coin", "rounded"}) {
        SCOPED_TRACE(name);
        int inside = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The 16 x 16 samples run from -1 to 1 on both axes: index 0 gives 0 / 7.5 - 1 =
                // -1 and index 15 gives 1.
                inside += engine::ui::Icons::Coverage(name, {x / 7.5f - 1, y / 7.5f - 1}) > 0 ? 1 : 0;
            }
        }
        // Some of the 256 samples must be inside and at least one outside, which rules out both an
        // empty icon and one that is just a filled square.
        EXPECT_GT(inside, 20);
        EXPECT_LT(inside, 256);
    }
    EXPECT_EQ(engine::ui::Icons::Coverage("settings", {0, 0}), 0);  // the gear's hole
    Vec2 a, b;
    // The atlas finds names with the "icon_" prefix as well as bare ones such as "circle" above,
    // whereas Coverage is asked here for bare names.
    EXPECT_TRUE(engine::ui::Icons::Atlas().Find("icon_sound_off", a, b));
    EXPECT_FALSE(engine::ui::Icons::Atlas().Find("no_such_icon", a, b));

    uikit::UiScene ui;
    AddImage(ui.Element("Odd", ui.canvas, 0, 0, 10, 10), "no_such_icon");
    // An unknown sprite is still drawn, as a plain quad with the white texture, so the wrong name
    // shows on the screen instead of leaving a gap.
    EXPECT_EQ(Painted(ui).Commands().at(0).texture, engine::kWhiteTexture);
    EXPECT_EQ(Painted(ui).Commands().size(), 1u);
}

}  // namespace

namespace {

// A sliced shape fills its whole rectangle, however long, with the corners at the sprite's
// aspect: a 380 x 124 button is drawn 380 x 124, its corner parts square.
TEST(UiPainter, ASlicedShapeFillsItsRectangleWithSquareCorners) {
    uikit::UiScene ui;
    auto* rect = ui.Element("Button", ui.canvas, 100, 100, 380, 124);
    Image* image = AddImage(rect, "rounded");
    image->type = engine::ui::ImageType::Sliced;
    const std::vector<Box> parts = Quads(Painted(ui));
    // Three columns by three rows: four corners, four edges and the middle.
    ASSERT_EQ(parts.size(), 9u);
    Box all;
    for (const Box& p : parts) {
        all.Add(p.min);
        all.Add(p.max);
    }
    const Rect r = rect->ScreenRect();
    EXPECT_NEAR(all.min.x, r.x, 1e-3f);
    EXPECT_NEAR(all.max.x, r.x + r.width, 1e-3f);
    EXPECT_NEAR(all.min.y, r.y, 1e-3f);
    EXPECT_NEAR(all.max.y, r.y + r.height, 1e-3f);
    const Vec2 corner = parts[0].max - parts[0].min;
    EXPECT_NEAR(corner.x, corner.y, 1e-3f);
    // The corner is a quarter of the shorter side, 0.25 * 124 = 31, in both directions. Stretched
    // with the rectangle it would be 0.25 * 380 = 95 wide.
    EXPECT_NEAR(corner.y, 0.25f * 124, 1e-3f);
}

// A label whose text is wider than its box at its font size is drawn smaller, inside the
// box; one that fits keeps its size.
TEST(UiPainter, ALabelThatWouldSpillIsDrawnSmallerToFitItsBox) {
    ASSERT_TRUE(engine::ui::Font::Default().Loaded());
    const struct {
        const char* text;
        float width;
        bool shrinks;
    } cases[] = {
        {"CONTINUE", 160, true},  // a word wider than its button
        {"12345678", 120, true},  // a big number beside an icon
        {"OK", 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uikit::UiScene ui;
        auto* rect = ui.Element("Text", ui.canvas, 100, 100, c.width, 60);
        auto* label = rect->GetGameObject()->AddComponent<Label>();
        label->SetText(c.text);
        label->fontSize = 44;
        const std::vector<Box> glyphs = Quads(Painted(ui));
        ASSERT_FALSE(glyphs.empty());
        Box all;
        for (const Box& g : glyphs) {
            all.Add(g.min);
            all.Add(g.max);
        }
        const Rect r = rect->ScreenRect();
        EXPECT_GE(all.min.x, r.x - 0.5f);
        EXPECT_LE(all.max.x, r.x + r.width + 0.5f);
        EXPECT_LE(all.max.y - all.min.y, r.height) << "on one line";
        // The drawn width is that of the ink, which can be a little less than the measured line
        // width even at full size. Hence the 5 percent margin, and the comparison by equality,
        // which also fails if "OK" is shrunk without need.
        const float full = engine::ui::Font::Default().LineWidth(c.text, 44);
        EXPECT_EQ(all.max.x - all.min.x < full * 0.95f, c.shrinks);
    }
}

}  // namespace

namespace {

// An outlined label draws its glyphs eight times in the outline's colour under the text, each
// moved by the outline's width; without an outline only the text.
TEST(UiPainter, AnOutlinedLabelDrawsItsOutlineUnderTheText) {
    ASSERT_TRUE(engine::ui::Font::Default().Loaded());
    uikit::UiScene ui;
    auto* rect = ui.Element("Text", ui.canvas, 100, 100, 400, 80);
    auto* label = rect->GetGameObject()->AddComponent<Label>();
    label->SetText("Level 3");
    // Counted before the outline is switched on: six glyphs, since the blank in "Level 3" has no
    // quad. With the outline there must be 6 * 9 = 54.
    const size_t plain = Quads(Painted(ui)).size();
    label->outlineColor = {0, 0, 0, 0.8f};
    const engine::ScreenDrawList& list = Painted(ui);
    const std::vector<Box> quads = Quads(list);
    ASSERT_EQ(quads.size(), plain * 9);
    // The outline's alpha of 0.8 differs from the text's 1.0, so the first and last vertices show
    // which pass was drawn first.
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.8f) << "the outline first";
    EXPECT_FLOAT_EQ(list.Vertices().back().color.a, 1.0f) << "the text on top";
    // The first text glyph is quad 6 * 8 = 48, and quad 0 is the same glyph in the first outline
    // pass, which lies 2.5 pixels to the left of it.
    EXPECT_NEAR(quads[plain * 8].min.x - quads[0].min.x, 2.5f, 1e-3f) << "the outline's width apart";
}

}  // namespace
