// Gives the mesh of its object a freshly made texture: filled with a colour,
// with a white dot drawn on it, uploaded before the first frame.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"
#include "platform/render/WritableTexture.h"

#include <glm/vec2.hpp>

#include <memory>

namespace main {

class DrawingTexture : public platform::Behaviour {
    PLATFORM_COMPONENT(DrawingTexture)
public:
    // Sets every pixel (i, j) with x - radius <= i <= x + radius and
    // y - radius <= j <= y + radius that lies strictly inside the circle, below
    // xSize and ySize, to the colour. Does not upload. Answers tex.
    static platform::WritableTexture& DrawCircle(platform::WritableTexture& tex,
                                                 platform::Color color, int x, int y, int radius,
                                                 int xSize, int ySize);
    // Offered to authored events; does nothing.
    void OnDraging() {}

    // The texture made at the first frame, or none before it.
    const std::shared_ptr<platform::WritableTexture>& texture() const { return _texture; }

    // --- authored ---
    // Width and height in pixels.
    glm::ivec2 _defaultSize{512, 512};
    platform::Color _defaultColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Before the first frame: makes, fills, draws and uploads the texture.
    void onBegin() override;

private:
    std::shared_ptr<platform::WritableTexture> _texture;
};

} // namespace main
