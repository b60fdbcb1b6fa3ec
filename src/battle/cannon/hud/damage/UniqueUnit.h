#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Marks a unit as one of a kind: its pointer carries this icon and flashes in the unique look.
class UniqueUnit : public Engine::Component {
public:
    static void Describe(Engine::Fields<UniqueUnit>& fields);

    const Engine::Sprite& UniqueIcon() const { return _uniqueIcon; }

private:
    Engine::Sprite _uniqueIcon;
};

}  // namespace GameCore
