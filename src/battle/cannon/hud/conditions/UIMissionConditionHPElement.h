#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "missions/hud/UIMissionConditionElement.h"

namespace GameCore {

class UIHealthProgress;

/// A condition's line with the health bar of the mission's main target, which stands at the top of the screen.
class UIMissionConditionHPElement : public UIMissionConditionElement<Condition> {
public:
    static void Describe(Engine::Fields<UIMissionConditionHPElement>& fields);

    void SetHealthBar(int current, int max);
    /// The bar keeps its local place under its new parent.
    void SetHealthParent(const Engine::Ref<Engine::Transform>& target);
    void SetIcon(const Engine::Sprite& sprite);
    void SetView() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnChangeCounter(int value);
    void ShowBar(bool shown);

    Engine::Ref<UIHealthProgress> healthProgress;
};

}  // namespace GameCore
