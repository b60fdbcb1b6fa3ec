#pragma once

#include <memory>

#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

class RenderTexture;

/// Shows what a camera draws into a texture; without one it draws nothing.
class CameraImage final : public Graphic {
public:
    const std::shared_ptr<RenderTexture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { _texture = std::move(texture); }

    void Paint(Painter& painter) const override;

private:
    std::shared_ptr<RenderTexture> _texture;
};

}  // namespace Engine
