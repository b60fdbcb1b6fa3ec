#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/canvas/graphics/Sprite.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class Condition;
class RestartConditionData;
class UICommonButton;

/// Why a mission was lost. It can be tapped away after a moment and goes by itself a little later.
class UIMissionReasonDefeat : public UIElementAnimated, public Engine::IClickHandler {
public:
    /// The sprite drawn a little larger, as it fills less of its square.
    static constexpr std::string_view LargeIconName = "YouWereDefeated";

    static void Describe(Engine::Fields<UIMissionReasonDefeat>& fields);

    /// Nothing without a condition.
    void Set(const Engine::Ref<Condition>& condition);
    void OnPointerClick(const Engine::PointerEvent& event) override;
    /// From the moment it begins to hide.
    bool IsFinished() const { return _isFinished; }

protected:
    void OnEnabled() override;

private:
    Engine::Routine Closing();
    void Close();

    Engine::Ref<Engine::Image> reasonIcon;
    Engine::Ref<Engine::Label> reasonTextTMP;
    float delayBeforeClickable = 1;  ///< s of real time
    float delayBeforeEnd = 2;        ///< s of real time after it became closable
    bool _isClosable = false;
    bool _isFinished = false;
};

/// Why a mission was lost, with a paid second chance. It stays until the player chooses.
class UIMissionReasonDefeatWithRestart : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIMissionReasonDefeatWithRestart>& fields);

    void Set(const Engine::Ref<Condition>& condition, const RestartConditionData& restartData,
             std::function<void()> restartAction, std::function<void()> closeAction);
    void OnClose();

private:
    Engine::Ref<Engine::Image> reasonIcon;
    Engine::Ref<Engine::Label> reasonTitle;
    Engine::Ref<Engine::Label> reasonSubtitle;
    Engine::Ref<UICommonButton> restartButton;
    std::function<void()> closeAction;
};

/// The icon of a lose condition: its own, or the one that the art collection has for its kind. None for neither.
Engine::Sprite ConditionIcon(const Condition& condition);

}  // namespace GameCore
