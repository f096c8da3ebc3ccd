/*
 * Builds the level progress display under a canvas: a track, a fill of the same size and a disc
 * with a number at each end. The parts are made with an empty fill and blank labels, then handed
 * to two components on the root: one bar holds the fill image, the other holds that bar and both
 * labels.
 */
#include "content/ProgressScreen.h"

#include <string>

#include "content/ScreenPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/LevelProgressBar.h"
#include "ui/ProgressBar.h"

namespace content {

using engine::Color;
using engine::ui::Image;
using engine::ui::Placed;
using engine::ui::RectTransform;

namespace {

using palette::kInk;

constexpr Color kTrack{0, 0, 0, 0.35f};
constexpr Color kFill = palette::kGold;
constexpr Color kCurrentDisc = palette::kGold;
constexpr Color kNextDisc{0.25f, 0.27f, 0.33f, 0.9f};
constexpr float kBarWidth = 300, kBarHeight = 22, kDisc = 50;

Image* AddImage(RectTransform* rect, Color color, std::string sprite) {
    Image* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    image->raycastTarget = false;  // a display: presses go through to the finger's surface
    return image;
}

// `x` is measured from the parent's centre. The label is returned rather than the disc, because it
// is what the caller has to keep; its text starts empty.
engine::ui::Label* Disc(const std::string& name, engine::Transform* parent, float x, Color color, Color ink) {
    RectTransform* disc = Placed(name, parent, {0.5f, 0.5f}, {x, 0}, {kDisc, kDisc});
    AddImage(disc, color, "circle");
    return engine::ui::AddLabel(engine::ui::Stretched("Number", disc->GetTransform()), "", 30, ink);
}

}  // namespace

void BuildLevelProgressBar(engine::Transform* canvas) {
    // Anchored to the middle of the canvas's top edge. The width of 300 + 2 * 50 = 400 has room
    // for the bar and a disc at each end.
    RectTransform* root =
        Placed("LevelProgress", canvas, {0.5f, 1}, {0, -148}, {kBarWidth + 2 * kDisc, kDisc});
    auto* bar = root->GetGameObject()->AddComponent<Halvik::UI::ProgressBar>();
    auto* progress = root->GetGameObject()->AddComponent<LevelProgressBar>();
    engine::Transform* r = root->GetTransform();
    AddImage(Placed("ProgressTrack", r, {0.5f, 0.5f}, {0, 0}, {kBarWidth, kBarHeight}), kTrack, "rounded");
    Image* fill =
        AddImage(Placed("ProgressFill", r, {0.5f, 0.5f}, {0, 0}, {kBarWidth, kBarHeight}), kFill, "white");
    // The image keeps its full size and shows only the share given by the fill amount, so progress
    // never has to resize a rect.
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0);
    bar->bar = fill;
    progress->bar = bar;
    // 150 + 25 - 4 = 171 from the centre: a disc reaches 25 inwards, to 146, and so overlaps the
    // bar's end at 150 by 4, leaving no gap between them.
    const float end = kBarWidth * 0.5f + kDisc * 0.5f - 4;
    progress->currentLevelText = Disc("CurrentLevel", r, -end, kCurrentDisc, kInk);
    progress->nextLevelText = Disc("NextLevel", r, end, kNextDisc, {1, 1, 1, 1});
}

}  // namespace content
