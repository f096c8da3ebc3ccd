/*
 * Keeps textures in reusable slots addressed by id. Create takes a slot from the free list or
 * appends one, and Destroy empties it and puts its id back. Create and Update stamp new pixels
 * from one rising counter.
 */
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

// The factors widen to size_t before multiplying, so large sizes don't overflow int; 2 x 3 needs
// 24 bytes.
bool Fits(int width, int height, const std::vector<uint8_t>& rgba) {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

}  // namespace

TextureId TextureStore::Create(int width, int height, std::vector<uint8_t> rgba) {
    if (!Fits(width, height, rgba)) return kWhiteTexture;
    TextureId id;
    if (!free_.empty()) {
        // The last id freed is reused first, with a higher version than before.
        id = free_.back();
        free_.pop_back();
    } else {
        slots_.emplace_back();
        id = static_cast<TextureId>(slots_.size());
    }
    Slot& slot = slots_[id - 1];
    slot.used = true;
    slot.texture = Texture{width, height, std::move(rgba), ++lastVersion_};
    ++live_;
    return id;
}

bool TextureStore::Update(TextureId id, int width, int height, std::vector<uint8_t> rgba) {
    if (id == kWhiteTexture || id > slots_.size() || !slots_[id - 1].used || !Fits(width, height, rgba))
        return false;
    slots_[id - 1].texture = Texture{width, height, std::move(rgba), ++lastVersion_};
    return true;
}

void TextureStore::Destroy(TextureId id) {
    if (id == kWhiteTexture || id > slots_.size() || !slots_[id - 1].used) return;
    slots_[id - 1] = Slot{};
    free_.push_back(id);
    --live_;
}

const Texture* TextureStore::Find(TextureId id) const {
    if (id == kWhiteTexture || id > slots_.size() || !slots_[id - 1].used) return nullptr;
    return &slots_[id - 1].texture;
}

}  // namespace engine
