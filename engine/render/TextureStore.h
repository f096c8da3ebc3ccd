// TextureStore: the textures the 2D drawing uses (font atlases, icons), kept as pixels in
// memory so that any back end can draw them, and one that starts later (a window opened
// after the UI made its textures) still finds them. A back end uploads a texture when it
// first meets it and again whenever its version changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ScreenDrawList.h"

namespace engine {

struct Texture {
    int width = 0;
    int height = 0;
    // RGBA, 8 bits a channel, straight alpha, rows top to bottom: width * height * 4 bytes.
    std::vector<uint8_t> rgba;
    // Changes with every upload of new pixels; never repeats in one store, so a back end can
    // tell a texture that replaced a destroyed one in the same slot.
    uint64_t version = 0;
};

class TextureStore {
public:
    // A new texture; `rgba` must hold width * height * 4 bytes. A bad size or buffer gives
    // kWhiteTexture (and `Find` of it nullptr), so the drawing shows plain colour.
    TextureId Create(int width, int height, std::vector<uint8_t> rgba);
    // New pixels (and maybe a new size) for a texture; false for an unknown id or a bad buffer.
    bool Update(TextureId id, int width, int height, std::vector<uint8_t> rgba);
    // Frees the slot; unknown ids (and kWhiteTexture) are ignored.
    void Destroy(TextureId id);
    // The texture, or nullptr for kWhiteTexture and unknown ids.
    const Texture* Find(TextureId id) const;
    size_t Count() const { return live_; }

private:
    struct Slot {
        Texture texture;
        bool used = false;
    };
    std::vector<Slot> slots_;  // slot i holds id i + 1
    std::vector<TextureId> free_;
    size_t live_ = 0;
    uint64_t lastVersion_ = 0;
};

}  // namespace engine
