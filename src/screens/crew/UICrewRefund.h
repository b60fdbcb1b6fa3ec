#pragma once

#include "game/economy/ResourcePack.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace GameCore {

/// The one-time refund of what the crew's levels cost: the experience flies to the header when it is closed.
class UICrewRefund : public UIElement {
public:
    static void Describe(Engine::Fields<UICrewRefund>& fields);

    void SetResourcePack(const ResourcePack& pack);
    void Close();

private:
    Engine::Routine CloseRoutine();

    Engine::Ref<Engine::Label> expText;
    ResourcePack _resourcePack;
};

}  // namespace GameCore
