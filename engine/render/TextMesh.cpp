/*
 * Adds the text object itself to the frame; no layout happens here.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void TextMesh::Gather(FrameGather& frame) {
    frame.AddText(*this);
}

}  // namespace engine
