/*
 * Shows progress along a row of markers by swapping sprites. The current stage is not stored:
 * EndStage writes just the finished marker and its successor, so Reset must set the starting looks
 * first.
 */
#include "ui/StageProgress.h"

namespace {

void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& sprite) {
    if (engine::ui::Image* marker = image.Get()) marker->SetSprite(sprite);
}

}  // namespace

void StageProgress::Stage::Inactive() {
    SetSprite(image, inactiveSprite);
}

void StageProgress::Stage::InProgress() {
    SetSprite(image, inProgressSprite);
}

void StageProgress::Stage::Done() {
    SetSprite(image, doneSprite);
}

void StageProgress::Reset() {
    for (Stage& stage : stages) stage.Inactive();
    if (!stages.empty()) stages.front().InProgress();
}

void StageProgress::EndStage(int stage) {
    // The number is 1-based, the vector 0-based: of three stages, EndStage(2) finishes index 1 and
    // starts index 2, while EndStage(3) starts none.
    if (stage < 1 || static_cast<size_t>(stage) > stages.size()) return;
    stages[static_cast<size_t>(stage) - 1].Done();
    if (static_cast<size_t>(stage) < stages.size()) stages[static_cast<size_t>(stage)].InProgress();
}

void StageProgress::InitInternal() {
    Reset();
}
