#pragma once

#include <memory>

#include "engine/core/Maths.h"

namespace Engine {

/// A picture that a camera draws in place of the screen. It takes no device memory until it is drawn.
class RenderTexture {
public:
    explicit RenderTexture(Vector2Int size);
    ~RenderTexture();

    Vector2Int Size() const { return _size; }

    /// For the passes: draw into it, or read from it with the bottom row at v = 0.
    void BindAsTarget();
    void BindAsTexture();

private:
    struct Device;

    Device& OnDevice();

    Vector2Int _size;
    std::unique_ptr<Device> _device;
};

}  // namespace Engine
