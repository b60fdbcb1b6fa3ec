/*
 * Queues flat pictures that stand in the world and marks that lie on surfaces. Both renderers
 * build a right and an up vector from their object's transform, scaled to the full size of the
 * picture, and submit quads spanned by them. A decal also looks up the latest terrain: close to it
 * and facing upwards, it is split by Drape into patches that follow the ground, and elsewhere it
 * stays one flat rectangle.
 */
#include "engine/render/effects/WorldSprite.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Roster.h"
#include "engine/render/terrain/Terrain.h"

namespace Engine {

REGISTER_TYPE(WorldSprite, Renderer);
REGISTER_TYPE(WorldDecal, Renderer);

namespace {

// Far below the default order of 0, so that sprites cover decals.
constexpr int DecalOrder = -1000;
constexpr float SurfaceLift = 0.02f;  ///< m
constexpr float GroundLift = 0.09f;   ///< m, which clears roads and fields
constexpr float GroundReach = 0.25f;  ///< m; a decal that close to the terrain is on it
constexpr float DrapeStep = 1.5f;     ///< m

/// Covers the square with small quads whose corners lie on the ground.
void Drape(DrawQueue& queue, QuadDraw quad, const Terrain& terrain, Vector3 center, Vector3 right, Vector3 up) {
    // A decal of 4 m gets 3 steps and so 9 quads; one smaller than a step still gets 1. The width
    // serves for both directions, as decals are square.
    const int steps = std::max(CeilToInt(Length(right) / DrapeStep), 1);
    const auto corner = [&](int column, int row) {
        const Vector2 across = Vector2(column, row) / static_cast<float>(steps) - 0.5f;
        Vector3 point = center + right * across.x + up * across.y;
        // Only the height is replaced, so a tilted decal keeps its footprint as seen from above.
        // Neighbouring quads compute a shared corner alike, which leaves no gaps between them.
        point.y = terrain.HeightAt(point) + GroundLift;
        return point;
    };
    const float share = 1.0f / steps;
    for (int row = 0; row < steps; row++) {
        for (int column = 0; column < steps; column++) {
            quad.corners = {corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                            corner(column, row + 1)};
            quad.uv = {column * share, row * share, share, share};
            queue.quads.push_back(quad);
        }
    }
}

}  // namespace

void WorldSprite::Describe(Fields<WorldSprite>& fields) {
    fields.Add("sprite", &WorldSprite::sprite)
        .Add("size", &WorldSprite::size)
        .Add("pivot", &WorldSprite::_pivot)
        .Add("billboard", &WorldSprite::_billboard)
        .Add("onTop", &WorldSprite::_onTop)
        .Add("order", &WorldSprite::_order);
}

void WorldSprite::Submit(DrawQueue& queue) const {
    const Ref<Transform> transform = GetTransform();
    // Billboards take the camera's rotation rather than turning towards its position, so they all
    // lie parallel to the screen.
    const Quaternion rotation = _billboard ? queue.view.rotation : transform->Rotation();
    const Vector3 right = rotation * Right * size.x * transform->WorldScale().x;
    const Vector3 up = rotation * Up * size.y * transform->WorldScale().y;
    // A pivot of (0.5, 0) moves the centre up by half the height, which stands the picture on its
    // object.
    const Vector3 center = transform->Position() + right * (0.5f - _pivot.x) + up * (0.5f - _pivot.y);
    queue.AddRectangle({.sprite = &sprite,
                        .leftColor = color,
                        .rightColor = color,
                        .additive = additive,
                        .onTop = _onTop,
                        .order = _order},
                       center, right / 2.0f, up / 2.0f);
}

void WorldDecal::Describe(Fields<WorldDecal>& fields) {
    fields.Add("sprite", &WorldDecal::_sprite).Add("size", &WorldDecal::_size);
}

void WorldDecal::Submit(DrawQueue& queue) const {
    const Ref<Transform> transform = GetTransform();
    const Vector3 center = transform->Position();
    const float size = _size * transform->WorldScale().x;
    // The corners of a flat decal lie about 0.71 of its size from the centre, so the box holds it
    // however it is turned.
    if (!queue.view.frustum.Touches({center, One * size * 2.0f})) return;

    const QuadDraw look{
        .sprite = &_sprite, .leftColor = color, .rightColor = color, .additive = additive, .order = DecalOrder};
    const Vector3 right = transform->Right() * size, up = transform->Up() * size;
    const Terrain* terrain = Roster<Terrain>::Latest();
    // The last condition keeps a decal on a wall near the ground flat: its forward axis must lean
    // less than 60 degrees from straight up.
    if (terrain && std::abs(center.y - terrain->HeightAt(center)) < GroundReach && transform->Forward().y > 0.5f) {
        Drape(queue, look, *terrain, center, right, up);
    } else {
        queue.AddRectangle(look, center + transform->Forward() * SurfaceLift, right / 2.0f, up / 2.0f);
    }
}

}  // namespace Engine
