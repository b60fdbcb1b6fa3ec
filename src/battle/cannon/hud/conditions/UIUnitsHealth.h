#pragma once

#include <vector>

#include "toolkit/pools/ObjectPool.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Slider;
}

namespace GameCore {

class Unit;

/// One unit's health in the list: a bar that slides towards what is left.
class UIUnitsHealth_Item : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIUnitsHealth_Item>& fields);

    /// Full at first.
    void Set(const Engine::Ref<Unit>& unit);

private:
    void OnFrame() override;

    Engine::Ref<Engine::Slider> slider;  ///< 0 to 1
    float animationSpeed = 1;            ///< of the bar a second
    Engine::Ref<Unit> unit;
};

/// The health of the units that a mission names, one bar each.
class UIUnitsHealth : public UIElement {
public:
    static void Describe(Engine::Fields<UIUnitsHealth>& fields);

    void Set(const std::vector<Engine::Ref<Unit>>& units);

private:
    Engine::Ref<UIUnitsHealth_Item> itemTemplate;
    DunmarTools::ObjectPool<UIUnitsHealth_Item> itemPool;
};

}  // namespace GameCore
