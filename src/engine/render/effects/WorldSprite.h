#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// An unlit picture in the world, in the plane of its object's x and y or facing the camera. It takes the object's
/// scale.
class WorldSprite : public Renderer {
public:
    static void Describe(Fields<WorldSprite>& fields);

    void Submit(DrawQueue& queue) const override;

    Sprite sprite;       ///< none draws a plain rectangle
    Vector2 size{1.0f};  ///< m

private:
    Vector2 _pivot{0.5f};  ///< the point of the picture that lies on the object, from its bottom left
    bool _billboard = false;
    bool _onTop = false;  ///< shows through what is in front of it
    int _order = 0;       ///< higher ones cover lower ones
};

/// A mark on the surface that its object's z axis points out of. On terrain it follows the ground.
class WorldDecal : public Renderer {
public:
    static void Describe(Fields<WorldDecal>& fields);

    void Submit(DrawQueue& queue) const override;

private:
    Sprite _sprite;
    float _size = 1.0f;  ///< m across
};

}  // namespace Engine
