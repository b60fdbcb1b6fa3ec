#pragma once

#include "engine/content/Enum.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace GameCore {

enum class SelectionState { Active, Inactive, Selected };
ENUM_NAMES(SelectionState, Active, Inactive, Selected);

/// A widget that looks different while it is the chosen one of its group.
class Selectable : public Engine::Component {
public:
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};

/// The name the tutorial's page dots know it by.
using SelectableWidget = Selectable;

/// One of the dots that show which page is open.
class Selectable_Dot : public Selectable {
public:
    static void Describe(Engine::Fields<Selectable_Dot>& fields);

    void Select() override;
    void Deselect() override { Show(false); }

private:
    void Show(bool selected);

    Engine::Ref<Engine::Image> selectedBack;
    Engine::Ref<Engine::Image> deselectedBack;
    Engine::Ref<Engine::Image> dot;
};

}  // namespace GameCore
