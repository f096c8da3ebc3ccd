/*
 * Turns scene texts and canvas trees into textured quads and triangles in the frame's draw list.
 * PaintScreen adds the scene texts first, then walks each canvas through PaintTree, which hands
 * images and labels to their own paint methods; the order of adding is the order of layering. The
 * atlas textures are made on first need and kept until the painter goes. glyphs_ is a scratch
 * buffer shared by the text methods, valid only until the next text is laid out.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Radial fills: the fill's start angle for each origin (bottom, right, top, left).
constexpr float kOriginAngles[] = {-0.5f, 0.0f, 0.5f, 1.0f};

// Where a ray from the centre of the square -1..1 leaves it.
Vec2 OnSquare(float angle) {
    // Dividing by the larger component puts that one at 1 or -1: 30 degrees gives (0.87, 0.5),
    // which becomes (1, 0.58) on the right edge. Sine and cosine are never both zero, so the
    // divisor isn't either.
    const Vec2 d(std::cos(angle), std::sin(angle));
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

UiPainter& UiPainter::Of(engine::World& world) {
    engine::RenderSystem& system = engine::RenderSystem::Of(world);
    std::unique_ptr<engine::ScreenPainter>& slot = system.UiPainterSlot();
    if (!slot) {
        slot = std::make_unique<UiPainter>(system);
        system.AddScreenPainter(slot.get(), kOrder);
    }
    // The slot is typed as the base class; the cast relies on nothing but a UiPainter being put
    // there.
    return static_cast<UiPainter&>(*slot);
}

UiPainter::UiPainter(engine::RenderSystem& system) : system_(system) {}

UiPainter::~UiPainter() {
    // The render system was given a raw pointer to this painter, so it has to be taken out before
    // the object is gone. system_ must still be alive here.
    system_.RemoveScreenPainter(this);
    system_.Textures().Destroy(fontTexture_);
    system_.Textures().Destroy(iconTexture_);
}

void UiPainter::EnsureTextures() {
    if (texturesMade_) return;
    texturesMade_ = true;
    const Icons& icons = Icons::Atlas();
    iconTexture_ = system_.Textures().Create(icons.Width(), icons.Height(), icons.Rgba());
    const Font& font = Font::Default();
    if (font.Loaded())
        fontTexture_ = system_.Textures().Create(font.AtlasWidth(), font.AtlasHeight(), font.AtlasRgba());
}

void UiPainter::PaintScreen(engine::ScreenDrawList& list) {
    PaintSceneTexts(list);
    const std::vector<Canvas*> canvases = Canvas::SortedCanvases();
    if (canvases.empty()) return;
    EnsureTextures();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        canvas->EnsureLayout();
        PaintTree(canvas->GetTransform(), list);
    }
}

void UiPainter::PaintSceneTexts(engine::ScreenDrawList& list) {
    const std::vector<engine::SceneText>& texts = system_.SceneTexts();
    if (texts.empty()) return;
    const Font& font = Font::Default();
    if (!font.Loaded()) return;
    EnsureTextures();
    for (const engine::SceneText& text : texts) {
        // The negated test also drops a NaN height.
        if (text.color.a <= 0 || !(text.pixelHeight > 0)) continue;
        // Wide enough for the longest line, so nothing wraps.
        float width = 0;
        size_t start = 0;
        const std::string& s = *text.text;
        // The `<=` lets an empty last line through, and start = end + 1 then ends the loop.
        // "Hi\nthere" is measured as characters 0 to 2 and 3 to 8; start becomes 9, past the size
        // of 8.
        while (start <= s.size()) {
            size_t end = s.find('\n', start);
            if (end == std::string::npos) end = s.size();
            width = std::max(
                width, font.LineWidth(std::string_view(s).substr(start, end - start), text.pixelHeight));
            start = end + 1;
        }
        // One line height of spare width, half on each side of the centre, keeps rounding from
        // wrapping the longest line.
        width += text.pixelHeight;
        const Rect r{text.center.x - width * 0.5f, text.center.y - text.pixelHeight * 0.5f, width,
                     text.pixelHeight};
        glyphs_.clear();
        font.Layout(s, text.pixelHeight, r, TextAlignment::MiddleCenter, glyphs_);
        for (const GlyphQuad& g : glyphs_)
            list.AddQuad(g.min, g.max, text.color, fontTexture_, g.uvTopLeft, g.uvBottomRight);
    }
}

void UiPainter::PaintTree(engine::Transform* node, engine::ScreenDrawList& list) {
    engine::GameObject* object = node->GetGameObject();
    // Returning here leaves out the whole subtree, whereas a disabled graphic below is skipped
    // alone and its object's children are still painted.
    if (!object->ActiveInHierarchy() || object->IsDestroying()) return;
    for (const auto& component : object->Components()) {
        auto* graphic = ComponentCast<Graphic>(component.get());
        if (!graphic || !graphic->Enabled()) continue;
        if (auto* image = ComponentCast<Image>(graphic))
            PaintImage(*image, list);
        else if (auto* label = ComponentCast<Label>(graphic))
            PaintLabel(*label, list);
    }
    // A copy: nothing should change the tree while painting, but stay safe if it does.
    const std::vector<engine::Transform*> children = node->Children();
    for (engine::Transform* child : children) PaintTree(child, list);
}

namespace {

bool Fits(const std::vector<GlyphQuad>& glyphs, const Rect& r, float lineHeight) {
    // At a line height of 40 a glyph may stand 10 pixels above or below the rectangle, but only
    // half a pixel past its sides. Text without glyphs fits.
    const float slack = 0.25f * lineHeight;
    for (const GlyphQuad& g : glyphs) {
        if (g.min.x < r.x - 0.5f || g.max.x > r.x + r.width + 0.5f) return false;
        if (g.min.y < r.y - slack || g.max.y > r.y + r.height + slack) return false;
    }
    return true;
}

}  // namespace

void UiPainter::PaintImage(const Image& image, engine::ScreenDrawList& list) {
    const RectTransform* rt = image.GetRectTransform();
    if (!rt) return;
    const engine::Color color = image.DrawColor();
    // Comes before the sprite lookup, so an invisible image never triggers the warning about an
    // unknown name.
    if (color.a <= 0) return;
    Rect r = rt->ScreenRect();
    if (r.width <= 0 || r.height <= 0) return;

    engine::TextureId texture = engine::kWhiteTexture;
    Vec2 uv0(0), uv1(1);
    if (!image.Sprite().empty()) {
        if (Icons::Atlas().Find(image.Sprite(), uv0, uv1)) {
            EnsureTextures();
            texture = iconTexture_;
            if (image.preserveAspect) {
                // The icons are square: the largest square inside, centred.
                const float side = std::min(r.width, r.height);
                // A 200 x 120 rectangle gives a side of 120, moved 40 to the right.
                r = {r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
            }
        } else if (warned_.insert(image.Sprite()).second) {
            engine::Debug::LogWarning("UI: no sprite named \"" + image.Sprite() +
                                      "\" (drawn as a plain rectangle)");
        }
    }
    // A point of the rectangle and its texture coordinate, from fractions (0, 0) bottom-left.
    const auto at = [&](Vec2 f) { return Vec2(r.x + r.width * f.x, r.y + r.height * f.y); };
    const auto uvAt = [&](Vec2 f) {
        // Screen y runs up and v runs down, so f.y = 0 takes uv1.y and f.y = 1 takes uv0.y.
        return Vec2(uv0.x + (uv1.x - uv0.x) * f.x, uv1.y + (uv0.y - uv1.y) * f.y);
    };
    const auto quad = [&](Vec2 f0, Vec2 f1) {
        list.AddQuad(at(f0), at(f1), color, texture, uvAt({f0.x, f1.y}), uvAt({f1.x, f0.y}));
    };

    // Without a sprite there are no corners to preserve, so a sliced image falls through to the
    // single plain quad.
    if (image.type == ImageType::Sliced && texture != engine::kWhiteTexture) {
        PaintSliced(image, r, uv0, uv1, color, texture, list);
        return;
    }
    if (image.type != ImageType::Filled) {
        quad({0, 0}, {1, 1});
        return;
    }
    const float amount = image.FillAmount();
    if (amount <= 0) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // With an amount of 0.25, origin 1 keeps the strip from 0.75 to 1 and any other value
            // the one from 0 to 0.25. The texture is cropped with it, not squeezed.
            if (image.fillOrigin == 1)
                quad({1 - amount, 0}, {1, 1});
            else
                quad({0, 0}, {amount, 1});
            return;
        case FillMethod::Vertical:
            if (image.fillOrigin == 1)
                quad({0, 1 - amount}, {1, 1});
            else
                quad({0, 0}, {1, amount});
            return;
        case FillMethod::Radial360: {
            const float pi = std::numbers::pi_v<float>;
            // The clamp keeps the origin inside the table of four angles.
            const float start = kOriginAngles[std::clamp(image.fillOrigin, 0, 3)] * pi;
            // With y up, positive angles run counterclockwise, hence the minus for a clockwise
            // fill.
            const float sweep = amount * 2 * pi * (image.fillClockwise ? -1.0f : 1.0f);
            // The fan's rim: its two ends and every corner of the square between them, so that
            // the straight edges between them are exact.
            std::vector<float> angles = {0.0f};
            for (int k = -8; k <= 8; ++k) {
                // Corner angles are measured from the start; t is their share of the sweep,
                // positive only in its direction. Half a clockwise turn from the bottom has start
                // -90 and sweep -180 degrees: the corners at -45 and -135 give t = 0.25 and 0.75
                // and are kept. The strict limits keep a corner from doubling an end.
                const float corner = (0.25f + 0.5f * static_cast<float>(k)) * pi - start;
                const float t = corner / sweep;
                if (t > 0 && t < 1) angles.push_back(corner);
            }
            angles.push_back(sweep);
            // Sorting by share of the sweep gives rim order in both directions. The sweep isn't
            // zero, as an amount of zero has returned above.
            std::sort(angles.begin(), angles.end(), [&](float a, float b) { return a / sweep < b / sweep; });
            std::vector<engine::ScreenVertex> vertices;
            std::vector<uint32_t> indices;
            vertices.push_back({at({0.5f, 0.5f}), uvAt({0.5f, 0.5f}), color});
            for (size_t i = 0; i < angles.size(); ++i) {
                // The angle is taken on a square and then stretched to the rectangle, so 45
                // degrees meets the corner at any aspect. 90 degrees gives (0.5, 1), the middle of
                // the top edge.
                const Vec2 f = (OnSquare(start + angles[i]) + Vec2(1)) * 0.5f;
                vertices.push_back({at(f), uvAt(f), color});
                if (i > 0) {
                    // Vertex 0 is the centre, so rim point i is vertex i + 1, and this triangle
                    // joins rim points i - 1 and i.
                    indices.insert(indices.end(),
                                   {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
                }
            }
            list.AddTriangles(vertices, indices, texture);
            return;
        }
    }
}

void UiPainter::PaintSliced(const Image& image, const Rect& r, Vec2 uv0, Vec2 uv1, engine::Color color,
                            engine::TextureId texture, engine::ScreenDrawList& list) {
    // At most half, or the two borders would cross on the shorter side.
    const float share = std::clamp(image.sliceBorder, 0.0f, 0.5f);
    // Taken from the shorter side for both directions, so the corners stay square on the screen:
    // 300 x 100 with a share of 0.3 gives columns of 30, 240 and 30 and rows of 30, 40 and 30.
    const float border = share * std::min(r.width, r.height);
    // Columns and rows of the nine parts, on the screen and in the sprite (v runs top-down).
    const float xs[] = {r.x, r.x + border, r.x + r.width - border, r.x + r.width};
    const float ys[] = {r.y, r.y + border, r.y + r.height - border, r.y + r.height};
    const float us[] = {uv0.x, uv0.x + (uv1.x - uv0.x) * share, uv1.x - (uv1.x - uv0.x) * share, uv1.x};
    const float vs[] = {uv1.y, uv1.y + (uv0.y - uv1.y) * share, uv0.y - (uv0.y - uv1.y) * share, uv0.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A share of 0 empties the outer parts and a share of 0.5 the middle of the shorter
            // side; those add no quad.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            list.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, color, texture,
                         {us[column], vs[row + 1]}, {us[column + 1], vs[row]});
        }
    }
}

void UiPainter::PaintLabel(const Label& label, engine::ScreenDrawList& list) {
    const RectTransform* rt = label.GetRectTransform();
    if (!rt || label.Text().empty()) return;
    const engine::Color color = label.DrawColor();
    if (color.a <= 0) return;
    const Font& font = Font::Default();
    if (!font.Loaded()) return;
    EnsureTextures();
    const Rect r = rt->ScreenRect();
    const Vec2 size = rt->Size();
    // Pixels per reference unit as this element is drawn (its scales included).
    float unit = size.y > 0 ? r.height / size.y : size.x > 0 ? r.width / size.x : 0;
    // Neither side gave a usable scale, as with an element of zero size: the canvas's own scale
    // stands in.
    if (!(unit > 0)) {
        const Canvas* canvas = label.GetCanvas();
        unit = canvas ? canvas->ScaleFactor() : 1;
    }
    // The font shrinks until the text fits the rectangle: no word wider than it, no more
    // lines than it holds (a line may reach a little past it, for the accents).
    float lineHeight = label.fontSize * unit;
    // Each try is 8% smaller, so 40 is followed by 36.8. The 24th stands at about 15% of the first
    // height and is drawn even if it doesn't fit, which bounds the work per label.
    for (int attempt = 0; attempt < 24; ++attempt) {
        glyphs_.clear();
        font.Layout(label.Text(), lineHeight, r, label.alignment, glyphs_);
        if (!label.fitToRect || Fits(glyphs_, r, lineHeight)) break;
        lineHeight *= 0.92f;
    }
    if (label.outlineColor.a > 0) {
        // The glyphs in the outline's colour, moved round eight ways, under the text.
        engine::Color outline = label.outlineColor;
        // Multiplied by the text's alpha so that the outline fades with it: 0.8 under a text at
        // 0.5 becomes 0.4.
        outline.a *= color.a;
        const float w = label.outlineWidth * unit;
        // The diagonals use 0.7 because (0.7, 0.7) is about 0.99 long, which keeps the outline
        // nearly as wide there as along the axes.
        for (const Vec2 d : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1), Vec2(-0.7f, -0.7f),
                             Vec2(0.7f, -0.7f), Vec2(-0.7f, 0.7f), Vec2(0.7f, 0.7f)}) {
            for (const GlyphQuad& g : glyphs_)
                list.AddQuad(g.min + d * w, g.max + d * w, outline, fontTexture_, g.uvTopLeft,
                             g.uvBottomRight);
        }
    }
    for (const GlyphQuad& g : glyphs_)
        list.AddQuad(g.min, g.max, color, fontTexture_, g.uvTopLeft, g.uvBottomRight);
}

}  // namespace engine::ui
