// UiPainter: draws the UI over the scene. Each frame (phase 7) it walks the active root
// canvases from the lowest to the highest and, below each, the active objects in hierarchy
// order (a parent before its children, siblings in order), adding every enabled Image and
// Label at its screen rectangle with its draw colour (canvas-group alpha and button tint
// included). Images show their sprite from the icon atlas (an unknown name: a plain
// rectangle, with one warning); filled images show only their fill.
//
// Under the canvases it draws the 3D texts the render system gathered (TextMesh), centred
// where they fall on the screen.
//
// One per world, owned by its render system and made with the first canvas enabled there.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"

namespace engine::ui {

class Image;
class Label;

class UiPainter final : public engine::ScreenPainter {
public:
    // Over the other painters of lower order.
    static constexpr int kOrder = 100;

    // The painter of `world` (making its render system if need be), added on first use.
    static UiPainter& Of(engine::World& world);

    explicit UiPainter(engine::RenderSystem& system);
    ~UiPainter() override;

    void PaintScreen(engine::ScreenDrawList& list) override;

    // The drawing of one image or label, as PaintScreen adds it.
    void PaintImage(const Image& image, engine::ScreenDrawList& list);
    void PaintLabel(const Label& label, engine::ScreenDrawList& list);
    // A sliced image in `r` (screen pixels): nine parts, the corners at the sprite's aspect.
    void PaintSliced(const Image& image, const Rect& r, Vec2 uv0, Vec2 uv1, engine::Color color,
                     engine::TextureId texture, engine::ScreenDrawList& list);

private:
    void PaintSceneTexts(engine::ScreenDrawList& list);
    void PaintTree(engine::Transform* node, engine::ScreenDrawList& list);
    void EnsureTextures();

    engine::RenderSystem& system_;
    engine::TextureId fontTexture_ = engine::kWhiteTexture;
    engine::TextureId iconTexture_ = engine::kWhiteTexture;
    bool texturesMade_ = false;
    std::set<std::string> warned_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine::ui
