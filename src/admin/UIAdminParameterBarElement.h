#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace Engine {
class Button;
}

namespace GameCore {

/// The testers' minus and plus beside a stat of the hangar, each running what its row gives it.
class UIAdminParameterBarElement : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAdminParameterBarElement>& fields);

    void Init(std::function<void()> onMinusAction, std::function<void()> onPlusAction);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Button> minusButton;
    Engine::Ref<Engine::Button> plusButton;
    std::function<void()> onMinus;
    std::function<void()> onPlus;
};

}  // namespace GameCore
