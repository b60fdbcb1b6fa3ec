#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace Template::Tools {

/// A level rectangle centred on its object, along the world's axes.
class RectArea : public Engine::Component {
public:
    static void Describe(Engine::Fields<RectArea>& fields);

    Engine::Vector2 AreaSize() const { return _areaSize; }
    /// One metre high.
    Engine::Bounds GetBounds() const;
    Engine::Vector3 RandomPosition() const;
    /// Seen from above: the height does not matter.
    bool IsInside(Engine::Vector3 position) const;

private:
    Engine::Vector2 _areaSize{3.0f, 3.0f};  ///< m along x and z
};

}  // namespace Template::Tools
