// TextMesh: a line of text in the 3D scene (a gate's number, a laser's damage), in the game's
// one font. It lies in the object's local xy plane, centred on the object's origin, and reads
// left to right along +x for a viewer looking along the object's +z, so a label on a track
// object faces the character coming towards it. It turns and scales with its object. Plain
// data, drawn by the back end.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderSource.h"

namespace engine {

class TextMesh : public RenderSource {
public:
    // UTF-8; empty draws nothing.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Height of a line, in the object's local units.
    float size = 0.5f;
    // Unlit: the text shows in this colour whatever the light.
    Color color{1, 1, 1, 1};

    void Gather(FrameGather& frame) override;

private:
    std::string text_;
};

}  // namespace engine
