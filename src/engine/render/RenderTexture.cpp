/*
 * Keeps only a size until the first bind of either kind, which makes the texture and its
 * framebuffer together.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/gl/Gl.h"

namespace Engine {

struct RenderTexture::Device {
    explicit Device(Vector2Int size) : texture(size.x, size.y, nullptr, {}) {}

    Gl::Texture texture;
    // Must stay declared after the texture: members are built in order, and this one is built from
    // it.
    Gl::Framebuffer framebuffer{texture, Gl::Texture::Format::Rgba};
};

RenderTexture::RenderTexture(Vector2Int size) : _size(glm::max(size, Vector2Int(1))) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::BindAsTarget() { OnDevice().framebuffer.Bind(); }

void RenderTexture::BindAsTexture() { OnDevice().texture.Bind(); }

RenderTexture::Device& RenderTexture::OnDevice() {
    if (!_device) _device = std::make_unique<Device>(_size);
    return *_device;
}

}  // namespace Engine
